#pragma once
#include <array>

#include "engine/Component.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

namespace game {

// The three-dial clock over a working station or a waiting guest.
class RoundClockController : public engine::Component {
public:
    std::array<engine::GameObject*, 3> clocks{};          // the dials
    std::array<engine::ui::Image*, 3> clockFillLayers{};  // their fill images
    int currentActiveClock = -1;

    // Cooking: dial 0. Otherwise dial 2 above 0.75 (no animation), else dial 1. The fill is clamped to [0, 1].
    void SetFillAmount(float fillAmount, bool isCooking);
    void SetFillAmount(float fillAmount, int clockIndex);
    void ShowClock(int index);
    // "Disappear" on the active dial, none active at once, and 250 ms of wall-clock time later every dial
    // that has not been shown again meanwhile is hidden.
    void HideClock();

    // The fill of a dial (0 when it has no image).
    float FillOf(int index) const;
    bool IsDialVisible(int index) const;

private:
    void SwitchTo(int index, bool animate);
    void PlayOn(int index, const char* anim);
    engine::Task<void> HideLater(unsigned generation);
    unsigned showGeneration_ = 0;
};

}  // namespace game
