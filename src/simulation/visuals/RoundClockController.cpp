/*
 * Shows one of three dials at a time with a fill, and hides them after a short closing animation.
 * Both SetFillAmount overloads go through SwitchTo, which changes the active dial and raises
 * showGeneration_. HideClock remembers that number, so its delayed pass can tell whether a dial
 * was shown again meanwhile.
 */
#include "simulation/visuals/RoundClockController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"

namespace game {

namespace {
constexpr float kFullThreshold = 0.75f;
constexpr double kHideDelayMs = 250;

// A free function holding only a weak reference, so a clock destroyed during the wait is never
// touched. The callback comes from a member function and can therefore reach private fields.
engine::Task<void> HideDialsLater(engine::Weak<RoundClockController> clock, unsigned generation,
                                  std::function<void(RoundClockController&, unsigned)> finish) {
    co_await engine::delay(kHideDelayMs);
    if (auto* c = clock.get()) finish(*c, generation);
}
}  // namespace

void RoundClockController::PlayOn(int index, const char* anim) {
    auto* dial = clocks[static_cast<size_t>(index)];
    if (!dial) return;
    if (auto* animator = dial->getComponent<engine::Animator>(); animator && animator->hasState(anim)) animator->play(anim);
}

void RoundClockController::SwitchTo(int index, bool animate) {
    // Fills arrive frame after frame; without this return, "Appear" would restart each time.
    if (currentActiveClock == index) return;
    if (currentActiveClock >= 0 && clocks[static_cast<size_t>(currentActiveClock)])
        clocks[static_cast<size_t>(currentActiveClock)]->setActive(false);
    currentActiveClock = index;
    ++showGeneration_;
    if (auto* dial = clocks[static_cast<size_t>(index)]) dial->setActive(true);
    if (animate) PlayOn(index, "Appear");
}

// The bool and int overloads differ in meaning: true selects the cooking dial, while the literal 1
// selects dial 1.
void RoundClockController::SetFillAmount(float fillAmount, bool isCooking) {
    if (isCooking) SwitchTo(0, true);
    else if (fillAmount > kFullThreshold) SwitchTo(2, false);
    else SwitchTo(1, true);
    if (auto* image = clockFillLayers[static_cast<size_t>(currentActiveClock)])
        image->setFillAmount(std::isnan(fillAmount) ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f));
}

void RoundClockController::SetFillAmount(float fillAmount, int clockIndex) {
    if (clockIndex < 0 || clockIndex > 2) return;
    SwitchTo(clockIndex, true);
    if (auto* image = clockFillLayers[static_cast<size_t>(clockIndex)])
        image->setFillAmount(std::isnan(fillAmount) ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f));
}

void RoundClockController::ShowClock(int index) {
    if (index < 0 || index > 2) return;
    // Turns the dial on without making it the current one, so the other dials stay as they are.
    if (auto* dial = clocks[static_cast<size_t>(index)]) dial->setActive(true);
    PlayOn(index, "Appear");
}

void RoundClockController::HideClock() {
    if (currentActiveClock >= 0) PlayOn(currentActiveClock, "Disappear");
    // Cleared at once, so a fill set during the closing animation counts as a new show, even on
    // the same dial.
    currentActiveClock = -1;
    static_cast<void>(HideLater(showGeneration_));
}

engine::Task<void> RoundClockController::HideLater(unsigned generation) {
    return HideDialsLater(engine::Weak<RoundClockController>(this), generation,
                          [](RoundClockController& c, unsigned g) {
                              // Example: a hide begun at generation 4, then dial 1 shown again,
                              // gives generation 5; dials 0 and 2 are turned off and dial 1 stays.
                              for (int i = 0; i < 3; ++i) {
                                  // A dial shown again since the hide began stays.
                                  if (c.showGeneration_ != g && i == c.currentActiveClock) continue;
                                  if (auto* dial = c.clocks[static_cast<size_t>(i)]) dial->setActive(false);
                              }
                          });
}

float RoundClockController::FillOf(int index) const {
    if (index < 0 || index > 2) return 0;
    auto* image = clockFillLayers[static_cast<size_t>(index)];
    return image ? image->fillAmount() : 0;
}

bool RoundClockController::IsDialVisible(int index) const {
    if (index < 0 || index > 2) return false;
    auto* dial = clocks[static_cast<size_t>(index)];
    return dial && dial->activeSelf();
}

}  // namespace game
