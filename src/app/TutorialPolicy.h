#pragma once
#include <vector>

#include "app/LobbyPopupPolicy.h"

namespace engine {
class Engine;
}
namespace game {
class TutorialController;
class TutorialStep;
}

namespace app {

// The step of the running tutorial that shows now, when any.
game::TutorialStep* ShownTutorialStep(const engine::Engine& engine);
// The same among these controllers (the inactive and destroyed ones are passed over).
game::TutorialStep* ShownTutorialStep(const std::vector<game::TutorialController*>& controllers);

// The bot follows the tutorial as a new player does: when a step waits for a tap it taps what the
// step shows. True while a step waits (the game is frozen until the tap).
bool AnswerTutorial(const engine::Engine& engine, const ClickButton& click);
// The same for the step shown now.
bool AnswerTutorial(game::TutorialStep* shown, const ClickButton& click);

}  // namespace app
