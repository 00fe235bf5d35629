#pragma once
#include <vector>

#include "app/LobbyPopupPolicy.h"
#include "engine/Object.h"

namespace engine {
class Engine;
class Fsm;
class GameObject;
}
namespace game {
class TutorialController;
class TutorialHolder;
class TutorialStep;
}

namespace app {

// The step of the running tutorial that shows now, when any.
game::TutorialStep* ShownTutorialStep(const engine::Engine& engine);

// The same, read frame after frame: the components found last (the running tutorial's step machine,
// its shown step) are kept while they live and stand for the same objects.
class TutorialView {
public:
    // Among these controllers; the inactive and destroyed ones are passed over.
    game::TutorialStep* Shown(const std::vector<game::TutorialController*>& controllers);

private:
    game::TutorialStep* shownBy(game::TutorialController& controller);
    engine::Weak<game::TutorialHolder> holder_;
    engine::Weak<engine::Fsm> steps_;
    engine::Weak<game::TutorialStep> step_;
};

// The bot follows the tutorial as a new player does: when a step waits for a tap it taps what the
// step shows. True while a step waits (the game is frozen until the tap).
bool AnswerTutorial(const engine::Engine& engine, const ClickButton& click);
// The same for the step shown now.
bool AnswerTutorial(game::TutorialStep* shown, const ClickButton& click);

}  // namespace app
