#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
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

    // Whether the step waits for the player's tap now (the game is frozen by it).
    bool WaitsForTap() const { return frozen_; }
    // The object the step points at (its first shown child), when any.
    engine::GameObject* Target() const;

    void onDisable() override;

protected:
    void setChildren(bool shown);
    void setDialogText();
    void freeze();
    void thaw();
    // Hides the step's object and moves its machine to the next step (or out after the last).
    void moveOn();
    std::vector<engine::Task<void>> tasks_;

private:
    bool frozen_ = false;
};

}  // namespace game
