/*
 * Freezes the game while the panel shows and lets one tap end it: the tap starts leave(), which
 * plays the exit animation, hides the children, thaws the game, waits out the step's delay and
 * moves on.
 */
#include "screens/GreetingTutorialState.h"

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void GreetingTutorialState::onEnable() {
    hasClickChangeState = false;
    setDialogText();
    auto* animator = childAnimator.get() ? childAnimator.get() : getComponent<engine::Animator>();
    if (animator && animator->hasState("Appear")) animator->play("Appear");
    freeze();
    setChildren(true);
    // A text of at most one character counts as blank, so its label is hidden.
    if (auto* label = dialog.get(); label && label->text().size() <= 1) label->gameObject().setActive(false);
}

void GreetingTutorialState::OnClickChangeState() {
    if (hasClickChangeState) return;
    hasClickChangeState = true;
    tasks_.push_back(leave());
}

engine::Task<void> GreetingTutorialState::leave() {
    engine::Weak<GreetingTutorialState> self(this);
    if (auto* animator = childAnimator.get()) {
        if (animator->hasState("Disappear")) animator->play("Disappear");
        co_await engine::delay(kDisappearMs);
        if (!self.get()) co_return;
    }
    setChildren(false);
    thaw();
    co_await engine::delay(static_cast<double>(delay) * 1000);
    // Looked up again after the second wait: a step destroyed or hidden meanwhile does not
    // advance.
    if (auto* step = self.get(); step && step->gameObject().activeInHierarchy()) step->moveOn();
}

}  // namespace game
