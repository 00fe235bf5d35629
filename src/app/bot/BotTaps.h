#pragma once
#include <string>
#include <string_view>

namespace engine {
class Fsm;
class GameObject;
}

namespace game {
class ScreenMachines;
}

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

}  // namespace app
