#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "app/KeptSearch.h"
#include "engine/Object.h"

namespace engine {
class Fsm;
class GameObject;
}

namespace game {
class AccountTransactionController;
class ScreenMachines;
}  // namespace game

namespace app {

// Taps the bot's policies share: they press what a player could press and read what is on screen.

// Presses the button called name on root or below it, if it takes a press now.
bool PressButton(engine::GameObject& root, const std::string& name);
// A panel of the panel layer is up and offers a button.
bool PanelsShown();
// The name of the machine's current state, empty without one (Fsm::currentName without its copy);
// it stands until the next frame.
std::string_view StateName(const engine::Fsm& machine);

// The states of the three screen machines, read once for one turn of the bot. Each answer that
// presses a button ends the turn, so no press of the bot switches a machine between two reads of
// the same turn.
struct ScreensInFront {
    explicit ScreensInFront(const game::ScreenMachines& machines);

    const game::ScreenMachines& machines;
    engine::GameObject* main = nullptr;  // null without a state
    engine::GameObject* sub = nullptr;
    engine::GameObject* sub2 = nullptr;
    std::string_view mainName, subName, sub2Name;  // empty without a state

    // The sub machine shows nothing to answer: no state, the empty one, or one no screen is built for.
    bool subShowsNothing() const;
    // The play screen with both sub machines on their empty state (or none): no screen to answer.
    bool playAlone() const;
};

// The state switches of a screen machines' three machines, as their machines count them: besides
// the scene stamp's changes, a switch is all that changes which state a machine is in.
class MachineSwitches {
public:
    // The switches of these machines so far; they are the ones Heard counts from now on.
    uint64_t Of(game::ScreenMachines& machines);
    // The switches of the machines last passed to Of, 0 once they are gone.
    uint64_t Heard() const;

private:
    engine::Weak<game::ScreenMachines> machines_;
};

// A turn that found the play screen alone in front, with nothing over it to answer (no in-house
// ad, no panel up, no sign-in panel or overlay). What it read stands while the scene stamp (objects
// made, removed, shown or hidden) and the machines' states stand, and the account overlay, a flag
// the stamp does not cover, stays closed; a state object keeps its name.
class ClearFront {
public:
    // The overlay is the account overlay found at the same stamp (a singleton registers on waking
    // and leaves when destroyed, both of which change the stamp), null without one.
    void Found(const engine::Engine& engine, game::ScreenMachines& machines,
               const game::AccountTransactionController* overlay);
    void Forget() { found_ = false; }
    bool Holds(const engine::Engine& engine) const {
        return found_ && at_ == SceneStamp::Of(engine) && switches_.Heard() == switchesAt_ &&
               !(overlayUp_ && *overlayUp_);
    }

private:
    MachineSwitches switches_;
    bool found_ = false;
    SceneStamp at_;
    uint64_t switchesAt_ = 0;
    const bool* overlayUp_ = nullptr;  // the account overlay's flag, null without an overlay
};

// The main machine's state name as the engine's first screen machines show it, taken again once
// the scene stamp or a machine's state changes.
class KeptMainState {
public:
    std::string_view Of(const engine::Engine& engine) {
        return at_ == SceneStamp::Of(engine) && switches_.Heard() == switchesAt_ ? name_ : readAgain(engine);
    }

private:
    std::string_view readAgain(const engine::Engine& engine);

    KeptSearch<game::ScreenMachines> machines_;
    MachineSwitches switches_;
    SceneStamp at_;
    uint64_t switchesAt_ = 0;
    std::string_view name_;
};

}  // namespace app
