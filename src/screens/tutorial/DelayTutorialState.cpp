/*
 * Waits for one chosen bus message, then moves the tutorial on after a delay, provided the step is
 * still active in the scene.
 */
#include "screens/tutorial/DelayTutorialState.h"

#include "data/bus/MessageManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

void DelayTutorialState::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, messageType, *this);
        subscribed_ = true;
    }
}

void DelayTutorialState::onDisable() {
    unsubscribe();
    TutorialStep::onDisable();
}

void DelayTutorialState::unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    messages_.Clear();
}

void DelayTutorialState::Handle(const Message& message) {
    if (message.type != messageType || !subscribed_) return;
    // Unsubscribing first keeps a repeated message from starting a second countdown.
    unsubscribe();
    tasks_.push_back(later());
}

engine::Task<void> DelayTutorialState::later() {
    engine::Weak<DelayTutorialState> self(this);
    // Seconds become whole milliseconds, with the fraction cut off: 0.0625 gives 62.
    co_await engine::delay(static_cast<double>(static_cast<long long>(static_cast<double>(delay) * 1000)));
    if (auto* step = self.get(); step && step->gameObject().activeInHierarchy()) step->moveOn();
}

}  // namespace game
