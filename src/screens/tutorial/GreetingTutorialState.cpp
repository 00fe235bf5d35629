/*
 * Shows a talking panel, freezes the game and moves on after a tap. With waitsForFront set, the
 * keepInFront routine shows and hides the panel as FrontCovered changes; otherwise it appears at
 * once. A tap ends that polling and starts leave, which hides the panel, thaws the game and waits
 * out the step's delay.
 */
#include "screens/tutorial/GreetingTutorialState.h"

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void GreetingTutorialState::onEnable() {
    hasClickChangeState = false;
    shown_ = false;
    setDialogText();
    if (waitsForFront) {
        setChildren(false);
        setDialogShown(false);
        startRoutine(keepInFront());
        return;
    }
    appear();
}

void GreetingTutorialState::setDialogShown(bool shown) {
    // A text of zero or one character counts as no dialog, so its label stays hidden even when
    // shown is true.
    if (auto* label = dialog.get()) label->gameObject().setActive(shown && label->text().size() > 1);
}

void GreetingTutorialState::appear() {
    shown_ = true;
    auto* animator = childAnimator.get() ? childAnimator.get() : getComponent<engine::Animator>();
    if (animator && animator->hasState("Appear")) animator->play("Appear");
    freeze();
    setChildren(true);
    setDialogShown(true);
    watchTarget();
}

void GreetingTutorialState::hide() {
    shown_ = false;
    unwatchTarget();
    setChildren(false);
    setDialogShown(false);
    // The game must run again while the panel is covered; appear freezes it anew once the front is
    // free.
    thaw();
}

engine::Routine GreetingTutorialState::keepInFront() {
    while (!hasClickChangeState) {
        const bool covered = FrontCovered();
        if (covered && shown_) hide();
        else if (!covered && !shown_) appear();
        // Waits in real time, so the polling goes on while the panel has the game frozen.
        co_await engine::waitRealtime(kFrontPollSeconds);
    }
}

void GreetingTutorialState::OnClickChangeState() {
    if (hasClickChangeState || !shown_) return;
    hasClickChangeState = true;
    unwatchTarget();
    tasks_.push_back(leave());
}

engine::Task<void> GreetingTutorialState::leave() {
    engine::Weak<GreetingTutorialState> self(this);
    if (auto* animator = childAnimator.get()) {
        if (animator->hasState("Disappear")) animator->play("Disappear");
        co_await engine::delay(kDisappearMs);
        // The step may have been destroyed during the wait, and the calls below use its members.
        if (!self.get()) co_return;
    }
    setChildren(false);
    thaw();
    co_await engine::delay(static_cast<double>(delay) * 1000);
    if (auto* step = self.get(); step && step->gameObject().activeInHierarchy()) step->moveOn();
}

}  // namespace game
