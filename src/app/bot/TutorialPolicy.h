#pragma once
#include <functional>
#include <vector>

#include "app/bot/LobbyPopupPolicy.h"
#include "engine/Object.h"

namespace engine {
class Engine;
class Fsm;
class GameObject;
}
namespace game {
class TutorialHolder;
class TutorialStep;
}

namespace app {

// The step of a running tutorial that shows now, when any: a holder of a tutorial controller, or
// a tutorial made from a template.
game::TutorialStep* ShownTutorialStep(const engine::Engine& engine);

// The same, read frame after frame: the components found last (the running tutorial's step machine,
// its shown step) are kept while they live and stand for the same objects.
class TutorialView {
public:
    // Among these holders; the inactive and destroyed ones are passed over.
    game::TutorialStep* Shown(const std::vector<game::TutorialHolder*>& holders);

private:
    game::TutorialStep* shownBy(game::TutorialHolder& holder);
    engine::Weak<game::TutorialHolder> holder_;
    engine::Weak<engine::Fsm> steps_;
    engine::Weak<game::TutorialStep> step_;
};

// Taps a scene object (a desk, a room) as a player does.
using TapObject = std::function<bool(engine::GameObject& object)>;

// What a waiting step takes to move on, as a player reads it: its own button, or a tap on the
// object it points at.
struct TutorialAnswer {
    engine::GameObject* button = nullptr;  // the button to press
    engine::GameObject* object = nullptr;  // the scene object to tap (its tap does its own work too)
};
TutorialAnswer AnswerOf(const game::TutorialStep& step);

// The bot follows the tutorial as a new player does: when a step waits for a tap it presses what
// the step points at. True while a step waits (the game is frozen until the tap) and while a
// tapped step gives way to the next one.
bool AnswerTutorial(const engine::Engine& engine, const ClickButton& click, const TapObject& tap);
// The same for the step shown now.
bool AnswerTutorial(game::TutorialStep* shown, const ClickButton& click, const TapObject& tap);

}  // namespace app
