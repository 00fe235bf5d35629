/*
 * Gives tutorial steps their common actions on the dialog, the child objects, the time scale and
 * the step machine. The time scale is shared by the whole game, so frozen_ remembers that this
 * step set it to 0, and thaw leaves it alone otherwise.
 */
#include "screens/TutorialStep.h"

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/Localization.h"
#include "engine/ui/Text.h"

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
    if (auto* label = dialog.get()) label->setText(engine::Localization::get().text(key, key));
}

void TutorialStep::freeze() {
    frozen_ = true;
    engine::Time::setTimeScale(0);
}

void TutorialStep::thaw() {
    if (!frozen_) return;
    frozen_ = false;
    engine::Time::setTimeScale(1);
}

void TutorialStep::onDisable() { thaw(); }

void TutorialStep::moveOn() {
    auto& object = gameObject();
    auto* machine = engine::Fsm::machineOf(object);
    object.setActive(false);
    // Advances just when the machine still stands on this step, so a late call cannot skip a
    // different one.
    if (machine && machine->current() == &object) machine->next();
}

}  // namespace game
