#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/Task.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The shared part of the tutorial steps: a state of its tutorial's step machine with a dialog,
// the objects it shows (arrows, hands, highlights) and the wait before it moves on. A step that
// froze the game gives the time scale back whenever it is left, so a cut-off tutorial never
// leaves the game frozen.
class TutorialStep : public engine::Component {
public:
    static constexpr const char* kNoKey = "no_key";
    static constexpr const char* kTapButton = "TutorialButton";

    std::string key = kNoKey;
    engine::Weak<engine::ui::Text> dialog;
    float delay = 0;
    std::vector<engine::Weak<engine::GameObject>> childs;
    // The scene object whose tap moves the step on (the desk, a room), when it is not the step's
    // own button; its tap does its own work too.
    engine::Weak<engine::GameObject> tapTarget;
    // The button of the step that moves it on, when it has one.
    engine::Weak<engine::GameObject> tapButton;
    // Held back while a lobby popup, panel or screen lies in front; shown again once it is gone.
    bool waitsForFront = false;

    // Whether the step waits for the player's tap now (the game is frozen by it).
    bool WaitsForTap() const { return frozen_; }
    // Whether the step was tapped and is on its way to the next one.
    virtual bool Leaving() const { return false; }
    // Whether the step is held back until the lobby's popups are gone.
    virtual bool Pending() const { return false; }
    // The object the step points at (its first shown child), when any.
    engine::GameObject* Target() const;
    // Whether a popup, a panel or a screen of the lobby lies in front now.
    static bool FrontCovered();

    void onDisable() override;

protected:
    void setChildren(bool shown);
    void setDialogText();
    void freeze();
    void thaw();
    // Hides the step's object and moves its machine to the next step (or out after the last).
    void moveOn();
    // Listens to taps on the tap target while the step is current.
    void watchTarget();
    void unwatchTarget();
    // A tap on the tap target.
    virtual void OnTargetTap() {}
    std::vector<engine::Task<void>> tasks_;

private:
    bool frozen_ = false;
    engine::Connection tapListener_;
};

}  // namespace game
