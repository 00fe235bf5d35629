#pragma once
#include <string>
#include <vector>

#include "data/tables/GiftBoxData.h"
#include "engine/Routine.h"
#include "data/tables/Pack.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The lobby's full gift box ("FullGiftBoxState"): shows the box of a hotel, then opens the reward
// panel with its bonuses. Its grant is recorded when the panel is set, before the caller marks the
// box claimed, so a quit at any point neither loses the grant nor opens the box again.
class PanelFullGiftBox : public ScreenState {
public:
    static constexpr double kOpenDelaySeconds = 2;
    static constexpr int kFreeGemOfferAtLevel = 5;
    static constexpr const char* kPackId = "progress_box";

    // The pack of a box's bonuses: 6000000 unlimited time, 1 gems, 0 coins (a later bonus of a
    // kind replaces an earlier one), any other id a booster entry.
    static Pack PackOf(const GiftBoxModel& box);
    static PanelFullGiftBox& Build(engine::GameObject& state);

    engine::Weak<engine::GameObject> popupHolder;
    engine::Weak<engine::ui::Text> txtTitle, txtState, txtValueGiftBar;
    engine::Weak<engine::ui::Image> imgItemHotel, imgItemBox, imgValueGiftBar;
    std::vector<std::string> spriteItemHotel{"hotel_1", "hotel_2", "hotel_3"};
    int latestestPassHotel = 0;
    int indexBox = 0;

    void SetPanel(const GiftBoxModel& giftBox, int indexBoxInMap, const GiftBoxHotel& giftBoxHotel);

private:
    engine::Routine opening(GiftBoxModel box, long long ticket);
    void closeStep();
};

}  // namespace game
