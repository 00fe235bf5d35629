/*
 * Finds the tutorial step on show and clicks its tap button when it waits for one. The path runs
 * from a controller to its running holder, the holder's state machine, the current state object
 * and its TutorialStep. The free functions walk it anew, while TutorialView keeps the components
 * between calls.
 */
#include "app/TutorialPolicy.h"

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "screens/TutorialController.h"
#include "screens/TutorialStep.h"

namespace app {

namespace {

game::TutorialStep* shownBy(game::TutorialController& controller) {
    auto* holder = controller.Running();
    auto* steps = holder ? holder->getComponent<engine::Fsm>() : nullptr;
    auto* step = steps ? steps->current() : nullptr;
    // An inactive step object counts as not shown, even though the machine is in that state.
    return step && step->activeInHierarchy() ? step->getComponent<game::TutorialStep>() : nullptr;
}

}  // namespace

game::TutorialStep* ShownTutorialStep(const engine::Engine& engine) {
    for (auto* controller : engine.findObjectsOfType<game::TutorialController>())
        if (auto* s = shownBy(*controller)) return s;
    return nullptr;
}

game::TutorialStep* TutorialView::Shown(const std::vector<game::TutorialController*>& controllers) {
    for (auto* controller : controllers)
        if (!controller->isDestroyed() && controller->gameObject().activeInHierarchy())
            if (auto* s = shownBy(*controller)) return s;
    return nullptr;
}

game::TutorialStep* TutorialView::shownBy(game::TutorialController& controller) {
    auto* holder = controller.Running();
    if (!holder) return nullptr;
    // Components are only ever added after those found: found ones stand while they live.
    auto* steps = steps_.get();
    // Holder and machine are replaced together, so a machine kept from an earlier tutorial is not
    // read for a new one.
    if (!steps || holder_.get() != holder) {
        holder_ = holder;
        steps_ = steps = holder->getComponent<engine::Fsm>();
    }
    auto* step = steps ? steps->current() : nullptr;
    if (!step || !step->activeInHierarchy()) return nullptr;
    auto* shown = step_.get();
    // When the machine moves to another step object, the kept component belongs to the old one and
    // is looked up again.
    if (!shown || &shown->gameObject() != step) step_ = shown = step->getComponent<game::TutorialStep>();
    return shown;
}

bool AnswerTutorial(const engine::Engine& engine, const ClickButton& click) { return AnswerTutorial(ShownTutorialStep(engine), click); }

bool AnswerTutorial(game::TutorialStep* step, const ClickButton& click) {
    if (!step || !step->WaitsForTap()) return false;
    click(step->gameObject(), game::TutorialStep::kTapButton);
    return true;
}

}  // namespace app
