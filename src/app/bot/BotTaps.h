#pragma once
#include <string>
#include <string_view>

namespace engine {
class Fsm;
class GameObject;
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

}  // namespace app
