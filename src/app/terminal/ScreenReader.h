#pragma once
#include <string>
#include <vector>

#include "app/terminal/FrameModel.h"
#include "engine/Object.h"

namespace engine {
class Engine;
class GameObject;
namespace ui {
class Button;
class InputField;
}
}  // namespace engine

namespace app {

// What the keys of a drawn frame act on: its numbered buttons and lettered objects.
struct FrameTargets {
    struct ButtonTarget {
        engine::Weak<engine::ui::Button> button;
        std::string name;    // the button object's name
        std::string screen;  // the screen it stands on
    };
    std::vector<ButtonTarget> buttons;
    // The buttons of the screens behind the one in front: they keep their keys but take no press.
    std::vector<ButtonTarget> held;
    // The currency bar's buttons (buy energy, shop), pressed by name in a script.
    std::vector<ButtonTarget> bar;
    struct FieldTarget {
        engine::Weak<engine::ui::InputField> field;
        std::string name;  // the field object's name
    };
    std::vector<FieldTarget> fields;
    std::vector<engine::Weak<engine::GameObject>> objects;
    engine::Weak<engine::ui::Button> pause;  // the in-level pause button while it can be pressed
};

// Reads the presentation model of the running game into a frame: the currency bar, the active
// states of the screen machines (or the active scene when it has none), the popups and the
// floating panels above them, their texts, text fields and interactable buttons, the last link
// the game opened, and in a level the clock,
// objective, the clerk's hands and the tappable desks, stations and rooms with their state.
class ScreenReader {
public:
    static void Read(engine::Engine& engine, FrameModel& frame, FrameTargets& targets);
    // A button's label: its object's name without a "Button"/"Btn" ending ("PlayButton" -> "Play").
    static std::string ButtonLabel(const std::string& objectName);
};

}  // namespace app
