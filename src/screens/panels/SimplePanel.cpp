/*
 * Shows a panel that animates in, writes its description after a short wait, and keeps an empty
 * currency-bar state pushed until it is closed. onEnable records the two clocks that OnClickClose
 * checks, and start does the push that closing pops. Closing sets closing_, plays the exit
 * animation and leaves the destruction to closeLater after kWaitMs.
 */
#include "screens/panels/SimplePanel.h"

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/panels/CurrencyState.h"

namespace game {

namespace {

void play(engine::Component& c, const char* state) {
    if (auto* a = c.getComponent<engine::Animator>(); a && a->hasState(state)) a->play(state);
}

}  // namespace

void SimplePanel::onEnable() {
    play(*this, "Appear");
    timeStamp = engine::Time::time();
    realStamp_ = engine::Time::realTime();
    task_ = showText();
}

engine::Task<void> SimplePanel::showText() {
    // The weak handle is taken before the wait, since the panel may be gone when the coroutine
    // resumes; after the wait the code goes through self, not this.
    engine::Weak<SimplePanel> self(this);
    co_await engine::delay(kWaitMs);
    if (auto* panel = self.get(); panel && panel->hasCustomTexts)
        if (auto* text = panel->description.get()) text->setText(panel->descriptionText);
}

void SimplePanel::start() {
    if (auto* bar = CurrencyState::TryInstance()) {
        bar->ChangeState("", true);
        pushed_ = true;
    }
}

void SimplePanel::OnClickClose() {
    if (closing_) return;
    // The guard runs on game time; while the game is paused real time lets the panel go.
    bool early = engine::Time::time() - timeStamp < kCloseGuard && engine::Time::realTime() - realStamp_ < kCloseGuard;
    if (early) return;
    closing_ = true;
    play(*this, "Disappear");
    if (pushed_)
        if (auto* bar = CurrencyState::TryInstance()) bar->ReturnToPreviousState();
    pushed_ = false;
    task_ = closeLater();
}

engine::Task<void> SimplePanel::closeLater() {
    engine::Weak<SimplePanel> self(this);
    co_await engine::delay(kWaitMs);
    if (auto* panel = self.get()) engine::Engine::current().destroy(panel->gameObject());
}

}  // namespace game
