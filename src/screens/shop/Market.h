#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "screens/ScreenState.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class MarketChangeItem;
class MarketPackItem;

// The daily market: exchange slots and catalogue pack slots drawn anew on the first opening of a
// day, each taken once a day. Pack tiers follow the player class.
class Market : public ScreenState {
public:
    static constexpr int kExchangeSlots = 4, kPackSlots = 3;
    static constexpr int kDrawRange = 1000, kOddsScale = 10;
    static constexpr int kSuperNumbers = 2, kOtherNumbers = 5;
    static constexpr int kRemoveAdsClassAtMost = 2;
    static constexpr const char* kBarState = "GemCoinState";

    std::vector<engine::Weak<MarketChangeItem>> changeItems;
    std::vector<engine::Weak<MarketPackItem>> packItems;
    engine::Weak<engine::ui::Text> timeText;

    static Market& Build(engine::GameObject& state);
    // Tier odds in percent (super, low, medium, high) by player class.
    static std::array<int, 4> TierOdds(int playerClass);
    // The tier of a draw r in 0..999 against the odds; 0 when none covers it.
    static int TierOf(int r, const std::array<int, 4>& odds);

    void OnClickBack() { Close(); }
    // Draws every slot anew when the stored day is not today's (or was never set).
    void RefreshCheck();

    void update() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void drawAll();
};

}  // namespace game
