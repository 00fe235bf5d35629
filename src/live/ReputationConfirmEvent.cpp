/*
 * Builds and runs the popup that asks whether to go on with leaving and shows what the event has
 * earned so far. Open creates the objects and wires the buttons, and start() fills them from the
 * hotel's event progress or, without a running event, confirms at once and removes the popup. The
 * flag answered_ lets one answer through, whether it comes from start(), the confirm button or the
 * cancel button. Confirming runs onConfirm after a short delay, and cancelling just closes.
 */
#include "live/ReputationConfirmEvent.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "live/EventsController.h"
#include "live/LiveScreenHost.h"
#include "live/ReputationEvent.h"
#include "platform/firebase/Analytics.h"

namespace game {

namespace {
// Does nothing without an animator or the named state, so the popup works the same when it has no
// animations.
void play(engine::Component& c, const char* state) {
    if (auto* animator = c.getComponent<engine::Animator>(); animator && animator->hasState(state)) animator->play(state);
}
}  // namespace

// The defer guard lives until the function returns, covering the time in which the callback and
// the child handles that start() uses are being filled in. The listeners hold weak handles, so a
// click that arrives after the popup is destroyed is ignored.
ReputationConfirmEvent& ReputationConfirmEvent::Open(std::function<void()> onConfirm) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& o = PopupParentObject().createChild("ReputationConfirmEvent");
    o.addComponent<engine::Animator>();
    auto& self = o.addComponent<ReputationConfirmEvent>();
    self.onConfirm = std::move(onConfirm);
    for (int i = 0; i < ReputationEvent::maxMileStone; ++i) self.stars.emplace_back(o.createChild("Star" + std::to_string(i + 1)));
    self.rewardImage = o.createChild("Reward").addComponent<engine::ui::Image>();
    self.progressBar = o.createChild("ProgressBar").addComponent<engine::ui::Image>();
    engine::Weak<ReputationConfirmEvent> weak(self);
    o.createChild("ConfirmButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) p->OnClickConfirm();
    });
    o.createChild("CancelButton").addComponent<engine::ui::Button>().addClickListener([weak] {
        if (auto* p = weak.get()) p->OnClickCancel();
    });
    return self;
}

// The hotel comes from the live screen, else from the current level's chapter, else it is 0; added
// to CORE_EVENT_ID it selects the progress record. With no record or a finished one there is no
// streak to lose, so answered_ is set first to shut out the buttons and the callback runs without
// a question.
void ReputationConfirmEvent::start() {
    auto* host = LiveScreenHost::Find();
    auto* levels = LevelDataController::Required("ReputationConfirmEvent");
    const int hotel = host ? host->LobbyHotel() : (levels && levels->currentLevel ? levels->currentLevel->chapter : 0);
    auto* events = EventsController::Required("ReputationConfirmEvent");
    const auto* p = events ? events->GetEventProgressById(ReputationEvent::CORE_EVENT_ID + hotel) : nullptr;
    if (!p || p->isDone) {
        answered_ = true;
        if (onConfirm) onConfirm();
        engine::Engine::current().destroy(gameObject());
        return;
    }
    for (int i = 0; i < static_cast<int>(stars.size()); ++i)
        if (auto* star = stars[static_cast<size_t>(i)].get()) star->setActive(i < p->milestone);
    // The milestone is clamped to the sprite list: with the four default names, 0 picks
    // "reputation_reward_0" and anything above 3 picks "reputation_reward_3". The list must hold
    // at least one name.
    const auto sprite = static_cast<size_t>(std::clamp(p->milestone, 0, static_cast<int>(rewardSprites.size()) - 1));
    if (auto* image = rewardImage.get()) image->setSprite(rewardSprites[sprite]);
    // A progress of 6 fills 6 / 15 = 0.4 of the bar; from 15 on it stays full.
    if (auto* bar = progressBar.get()) bar->setFillAmount(std::min(1.0f, static_cast<float>(p->progress) / kFullBarStreak));
    play(*this, "Appear");
}

// The answer is locked before the animation starts, so a second click, or a cancel during the
// fade, cannot run onConfirm again or stop it.
void ReputationConfirmEvent::OnClickConfirm() {
    if (answered_) return;
    answered_ = true;
    play(*this, "Disappear");
    auto* levels = LevelDataController::Required("ReputationConfirmEvent");
    const int hotel = levels && levels->currentLevel ? levels->currentLevel->chapter : 0;
    platform::Analytics::get().logEvent("ere_cancel_keep", {{"source", "restaurant" + std::to_string(hotel)}});
    tasks_.push_back(confirm());
}

// The handle is checked after both waits: the popup can be gone before the callback is due, and
// the callback itself may lead to its removal.
engine::Task<void> ReputationConfirmEvent::confirm() {
    engine::Weak<ReputationConfirmEvent> self(this);
    co_await engine::delay(kConfirmMs);
    auto* p = self.get();
    if (!p) co_return;
    if (p->onConfirm) p->onConfirm();
    co_await engine::delay(kAfterMs);
    if (auto* q = self.get()) engine::Engine::current().destroy(q->gameObject());
}

// Leaves onConfirm uncalled and logs nothing. The popup goes after 250 ms, the same total as the
// 200 + 50 of a confirmation.
void ReputationConfirmEvent::OnClickCancel() {
    if (answered_) return;
    answered_ = true;
    play(*this, "Disappear");
    tasks_.push_back(cancel());
}

engine::Task<void> ReputationConfirmEvent::cancel() {
    engine::Weak<ReputationConfirmEvent> self(this);
    co_await engine::delay(kCancelMs);
    if (auto* p = self.get()) engine::Engine::current().destroy(p->gameObject());
}

}  // namespace game
