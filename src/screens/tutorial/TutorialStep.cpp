/*
 * Supplies what the concrete tutorial steps build on: showing their objects and dialog, freezing
 * the game, listening for a tap on a scene object and moving the machine on. Leaving a step runs
 * onDisable, which drops the tap listener and restores the time scale, so a derived class that
 * overrides it must still call this one.
 */
#include "screens/tutorial/TutorialStep.h"

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/PanelLayer.h"
#include "screens/lobby/QueuePopupController.h"
#include "screens/ScreenMachines.h"

namespace game {

engine::GameObject* TutorialStep::Target() const {
    for (const auto& child : childs)
        if (auto* o = child.get(); o && o->activeSelf()) return o;
    return nullptr;
}

void TutorialStep::setChildren(bool shown) {
    for (auto& child : childs)
        if (auto* o = child.get()) o->setActive(shown);
}

void TutorialStep::setDialogText() {
    if (key == kNoKey) return;
    // The key doubles as the fallback, so a missing translation shows the key itself.
    if (auto* label = dialog.get()) label->setText(engine::Localization::get().text(key, key));
}

void TutorialStep::freeze() {
    frozen_ = true;
    engine::Time::setTimeScale(0);
}

void TutorialStep::thaw() {
    // Only the step that froze the game may set the scale, and it sets 1, not the earlier value.
    if (!frozen_) return;
    frozen_ = false;
    engine::Time::setTimeScale(1);
}

void TutorialStep::onDisable() {
    unwatchTarget();
    thaw();
}

bool TutorialStep::FrontCovered() {
    if (auto* queue = QueuePopupController::TryInstance(); queue && queue->Count() > 0) return true;
    auto& engine = engine::Engine::current();
    if (auto* layer = engine.findObjectOfType<PanelLayer>()) {
        auto& holder = layer->gameObject();
        // An active panel counts only when it holds a button; purely decorative ones do not cover
        // the lobby.
        for (size_t i = 0; i < holder.childCount(); ++i)
            if (holder.child(i).activeInHierarchy() && holder.child(i).getComponentInChildren<engine::ui::Button>()) return true;
    }
    auto* machines = engine.findObjectOfType<ScreenMachines>();
    if (!machines) return false;
    if (!machines->Main().isInState(screens::LobbyState)) return true;
    for (const auto* sub : {&machines->Sub(), &machines->Sub2()})
        if (sub->current() && sub->currentName() != screens::EmptyState && ScreenMachines::HasScreen(*sub, sub->currentName()))
            return true;
    return false;
}

void TutorialStep::watchTarget() {
    // Drops the earlier connection first, so one tap is not reported twice.
    unwatchTarget();
    auto* target = tapTarget.get();
    if (!target) return;
    engine::Weak<TutorialStep> self(this);
    auto onTap = [self] {
        if (auto* step = self.get(); step && step->gameObject().activeInHierarchy()) step->OnTargetTap();
    };
    if (auto* selectable = target->getComponent<engine::Selectable>()) {
        tapListener_ = selectable->connectTapListener(onTap);
    } else if (auto* button = target->getComponent<engine::ui::Button>()) {
        tapListener_ = button->connectClickListener(onTap);
    }
}

void TutorialStep::unwatchTarget() {
    tapListener_.disconnect();
}

void TutorialStep::moveOn() {
    auto& object = gameObject();
    auto* machine = engine::Fsm::machineOf(object);
    object.setActive(false);
    // Deactivation may already have moved the machine; the check keeps next() from skipping a
    // step.
    if (machine && machine->current() == &object) machine->next();
}

}  // namespace game
