/*
 * Runs a tutorial step that sleeps until its bus message comes, then shows its children and
 * freezes the game until a tap. Handle reveals the step and starts appear, which freezes after
 * kAppearMs; OnClickChangeState thaws and starts leave, which moves on after the step's delay.
 * Both tasks hold the step weakly and check it again on waking, since it may be gone or inactive
 * by then.
 */
#include "screens/tutorial/EventTutorialState.h"

#include "data/bus/MessageManager.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

void EventTutorialState::onEnable() {
    // arrivals_ is left out of this reset, so a wait begun before the step was left can't match a
    // later arrival.
    tapped_ = false;
    hasClickChangeState = false;
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, messageType, *this);
        subscribed_ = true;
    }
    setDialogText();
    setChildren(false);
}

void EventTutorialState::onDisable() {
    ++arrivals_;  // a freeze still due from an arrival never comes once the step is left
    unsubscribe();
    TutorialStep::onDisable();
}

void EventTutorialState::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    messages_.Clear();
}

void EventTutorialState::Handle(const Message& message) {
    if (message.type != messageType || tapped_) return;
    setChildren(true);
    watchTarget();
    // Refuses taps while the step is appearing; appear clears it just before the freeze, so a tap
    // can't thaw a game that is not yet frozen.
    hasClickChangeState = true;
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState("Appear")) animator->play("Appear");
    // If a second message comes 200 ms after the first, the first wait wakes holding 1 while
    // arrivals_ is 2 and quits; the freeze then comes 500 ms after the second.
    tasks_.push_back(appear(++arrivals_));
}

engine::Task<void> EventTutorialState::appear(int arrival) {
    engine::Weak<EventTutorialState> self(this);
    co_await engine::delay(kAppearMs);
    auto* step = self.get();
    // Only the latest arrival freezes, and only while the step still waits for its tap.
    if (!step || !step->gameObject().activeInHierarchy() || step->tapped_ || arrival != step->arrivals_) co_return;
    step->hasClickChangeState = false;
    step->freeze();
}

void EventTutorialState::OnClickChangeState() {
    if (hasClickChangeState || tapped_) return;
    hasClickChangeState = true;
    tapped_ = true;
    unwatchTarget();
    unsubscribe();
    thaw();
    setChildren(false);
    tasks_.push_back(leave());
}

engine::Task<void> EventTutorialState::leave() {
    engine::Weak<EventTutorialState> self(this);
    co_await engine::delay(static_cast<double>(delay) * 1000);
    if (auto* step = self.get(); step && step->gameObject().activeInHierarchy()) step->moveOn();
}

}  // namespace game
