#pragma once
#include "app/LobbyPopupPolicy.h"

namespace engine {
class Engine;
}
namespace game {
class TutorialStep;
}

namespace app {

// The step of the running tutorial that shows now, when any.
game::TutorialStep* ShownTutorialStep(const engine::Engine& engine);

// The bot follows the tutorial as a new player does: when a step waits for a tap it taps what the
// step shows. True while a step waits (the game is frozen until the tap).
bool AnswerTutorial(const engine::Engine& engine, const ClickButton& click);

}  // namespace app
