#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace app {

// Taps the bot's policies share: they press what a player could press and read what is on screen.

// Presses the button called name on root or below it, if it takes a press now.
bool PressButton(engine::GameObject& root, const std::string& name);
// A panel of the panel layer is up and offers a button.
bool PanelsShown();

}  // namespace app
