#pragma once
#include <memory>
#include <string>

#include "engine/Routine.h"
#include "screens/ScreenDelay.h"
#include "screens/ScreenState.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

struct LevelData;

// The win screen: pays the level's coins (doubled by a rewarded ad) on Continue, then returns
// to the lobby. Continue and the double-coins ad each take one press per showing.
class WinState : public ScreenState {
public:
    static constexpr const char* kBarState = "CoinGemEnergy";
    static constexpr const char* kPlacement = "win";
    static constexpr const char* kCoinSource = "level";  // the analytics source of the level's coins
    static constexpr double kShowDelayMs = 200;
    static constexpr double kLobbyDelayMs = 2000;

    // The level's base coins: coins + 2 × likes + 5 × (happy + served) + bonus per condition.
    static int BaseCoins(int coins, int likes, int happy, int served, int conditions, int conditionBonus, int multiply);
    // (bonus% / 100 + 1) × base in single precision, rounded to the nearest integer, halves to even.
    static int PaidCoins(int base, int coinBonusPercent);

    static WinState& Build(engine::GameObject& state);

    std::string adsName = "doubleCoin";
    int conditionBonusMultiplier = 50;
    int totalCoin = 0;
    int paid = 0;
    std::shared_ptr<LevelData> currentLevel;
    engine::Weak<engine::ui::Text> coinGain, coinGainInfo, likeGain, happyGain, serveGain, textBonus;
    engine::Weak<engine::GameObject> x2RewardBtn, continueBtn;
    std::string openClip = "win";

    void InitiatePanel(int multiply);
    void ClickAd();
    void ClickContinue();
    bool IsPaid() const { return continued_; }
    bool CanDouble() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void showPanel();
    engine::Routine doubleLater();
    void setShown(const engine::Weak<engine::GameObject>& object, bool shown);

    bool ready_ = false;
    bool continued_ = false;
    bool doubled_ = false;
    bool adPending_ = false;
    bool doubling_ = false;  // a reward landed and is being counted in
    bool pushed_ = false;
    ScreenDelay delays_;
};

}  // namespace game
