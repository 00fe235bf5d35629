/*
 * Carries a screen from its first showing to the hand-over. onEnable resets the flags, plays the
 * entry animation and pushes the bar state; Close undoes the push at once and leaves the rest to
 * the handOver coroutine, kept in closingTask_. closing_ blocks a second close, and pushed_ ties
 * the pop to a push made here.
 */
#include "screens/ScreenState.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "screens/panels/CurrencyState.h"

namespace game {

void ScreenState::SetCloseDelayMs(double ms) { closeDelayMs_ = std::clamp(ms, 150.0, 250.0); }

void ScreenState::PlayAnimation(const std::string& state) {
    if (auto* animator = getComponent<engine::Animator>(); animator && animator->hasState(state))
        animator->play(state);
}

void ScreenState::onEnable() {
    shown_ = true;
    closing_ = false;
    PlayAnimation(kAppear);
    if (barState_) {
        if (auto* bar = CurrencyState::TryInstance()) {
            bar->ChangeState(*barState_, true);
            pushed_ = true;
        }
    }
    OnShow();
}

void ScreenState::onDisable() {
    shown_ = false;
    OnHide();
}

void ScreenState::Close() {
    if (closing_) return;
    closing_ = true;
    PlayAnimation(kDisappear);
    if (pushed_) {
        pushed_ = false;
        if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
    }
    closingTask_ = handOver();
}

engine::Task<void> ScreenState::handOver() {
    // The object may be destroyed during the wait, so after it the coroutine reaches the screen
    // through this weak handle and ends quietly when it is gone.
    engine::Weak<ScreenState> self(this);
    co_await engine::delay(closeDelayMs_);
    auto* screen = self.get();
    if (!screen) co_return;
    screen->OnClosed();
    // Cleared before the machine switches or the object is destroyed, since the screen may be
    // disabled or gone afterwards.
    screen->closing_ = false;
    auto& object = screen->gameObject();
    const auto target = screen->CloseTo();
    if (auto* machine = engine::Fsm::machineOf(object)) {
        if (target.empty()) machine->switchState(size_t{0});
        else machine->switchState(target);
    }
    else engine::Engine::current().destroy(object);
}

}  // namespace game
