#include "app/TutorialPolicy.h"

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "screens/TutorialController.h"
#include "screens/TutorialStep.h"

namespace app {

game::TutorialStep* ShownTutorialStep(const engine::Engine& engine) {
    for (auto* controller : engine.findObjectsOfType<game::TutorialController>()) {
        auto* holder = controller->Running();
        auto* steps = holder ? holder->getComponent<engine::Fsm>() : nullptr;
        auto* step = steps ? steps->current() : nullptr;
        if (step && step->activeInHierarchy())
            if (auto* s = step->getComponent<game::TutorialStep>()) return s;
    }
    return nullptr;
}

bool AnswerTutorial(const engine::Engine& engine, const ClickButton& click) {
    auto* step = ShownTutorialStep(engine);
    if (!step || !step->WaitsForTap()) return false;
    click(step->gameObject(), game::TutorialStep::kTapButton);
    return true;
}

}  // namespace app
