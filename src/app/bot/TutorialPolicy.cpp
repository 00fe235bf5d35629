/*
 * Finds the tutorial step on show and makes the tap it asks for. ShownTutorialStep searches the
 * scene for it, while TutorialView reads it from given holders and keeps the last components
 * found. AnswerTutorial takes the step, has AnswerOf choose between a scene object and a button,
 * and reports whether the tutorial holds the turn.
 */
#include "app/bot/TutorialPolicy.h"
#include "app/bot/BotTaps.h"

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Button.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/ScreenMachines.h"
#include "screens/tutorial/TutorialController.h"
#include "screens/tutorial/TutorialStep.h"

namespace app {

namespace {

game::TutorialStep* currentStep(game::TutorialHolder& holder) {
    // The step machine's current state is itself a game object that carries the step. A holder
    // without a machine, without a current state or with an inactive one shows nothing.
    auto* steps = holder.getComponent<engine::Fsm>();
    auto* step = steps ? steps->current() : nullptr;
    return step && step->activeInHierarchy() ? step->getComponent<game::TutorialStep>() : nullptr;
}

// A popup, panel or screen in front of the lobby that the player answers first.
bool PopupToAnswer() {
    if (PanelsShown()) return true;
    if (auto* queue = game::QueuePopupController::TryInstance()) {
        auto& holder = queue->gameObject();
        // One active direct child of the queue is enough to count as a popup.
        for (size_t i = 0; i < holder.childCount(); ++i)
            if (holder.child(i).activeSelf()) return true;
    }
    auto* machines = engine::Engine::current().findObjectOfType<game::ScreenMachines>();
    if (!machines) return false;
    // A main screen other than the lobby counts as something to answer first.
    if (StateName(machines->Main()) != game::screens::LobbyState) return true;
    for (const auto* sub : {&machines->Sub(), &machines->Sub2()})
        if (sub->current() && StateName(*sub) != game::screens::EmptyState &&
            game::ScreenMachines::HasScreen(*sub, StateName(*sub)))
            return true;
    return false;
}

}  // namespace

game::TutorialStep* ShownTutorialStep(const engine::Engine& engine) {
    for (auto* holder : engine.findObjectsOfType<game::TutorialHolder>())
        if (auto* s = currentStep(*holder)) return s;
    return nullptr;
}

game::TutorialStep* TutorialView::Shown(const std::vector<game::TutorialHolder*>& holders) {
    // The list may still hold destroyed holders, so isDestroyed is asked before the game object is
    // touched.
    for (auto* holder : holders)
        if (!holder->isDestroyed() && holder->gameObject().activeInHierarchy())
            if (auto* s = shownBy(*holder)) return s;
    return nullptr;
}

game::TutorialStep* TutorialView::shownBy(game::TutorialHolder& holder) {
    // Components are only ever added after those found: found ones stand while they live.
    auto* steps = steps_.get();
    // The machine is looked up again when the kept one has died or another holder is asked. A
    // holder without one leaves steps_ null and is searched on each call.
    if (!steps || holder_.get() != &holder) {
        holder_ = holder;
        steps_ = steps = holder.getComponent<engine::Fsm>();
    }
    auto* step = steps ? steps->current() : nullptr;
    if (!step || !step->activeInHierarchy()) return nullptr;
    auto* shown = step_.get();
    // The kept step is good only while it sits on the machine's current object; when the tutorial
    // moves on, that object differs and the step is fetched anew.
    if (!shown || &shown->gameObject() != step) step_ = shown = step->getComponent<game::TutorialStep>();
    return shown;
}

TutorialAnswer AnswerOf(const game::TutorialStep& step) {
    TutorialAnswer answer;
    if (auto* target = step.tapTarget.get()) {
        // A target wins over tapButton when both are set. Being Selectable decides whether it is
        // tapped in the scene or pressed as a button.
        if (target->getComponent<engine::Selectable>()) answer.object = target;
        else answer.button = target;
    } else if (auto* button = step.tapButton.get()) {
        answer.button = button;
    }
    return answer;
}

bool AnswerTutorial(const engine::Engine& engine, const ClickButton& click, const TapObject& tap) {
    return AnswerTutorial(ShownTutorialStep(engine), click, tap);
}

bool AnswerTutorial(game::TutorialStep* step, const ClickButton& click, const TapObject& tap) {
    if (!step) return false;
    // The next step comes, or a held-back one shows as soon as nothing is to be answered: a player waits for it.
    if (!step->WaitsForTap()) return step->Leaving() || (step->Pending() && !PopupToAnswer());
    // From here on the result is true even if no press was made or it failed: the step still
    // waits, so the turn belongs to the tutorial.
    const auto answer = AnswerOf(*step);
    if (answer.object) tap(*answer.object);
    else if (auto* button = answer.button; button && button->parent()) click(*button->parent(), button->name().c_str());
    return true;
}

}  // namespace app
