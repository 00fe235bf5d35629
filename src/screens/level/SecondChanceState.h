#pragma once
#include <functional>
#include <string>

#include "engine/Routine.h"
#include "screens/ScreenState.h"

namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class PlayState;

// The continue offer after a stop: more guests and time, or cleared conditions, for gems or a
// rewarded ad; the player's first offer ever is free. Each showing takes one answer.
class SecondChanceState : public ScreenState {
public:
    static constexpr int GEM_LIMIT = 20;
    static constexpr int GEM_VIOLATE = 10;
    static constexpr const char* adsName = "secondChance";
    static constexpr const char* kPlacement = "second_chance";
    static constexpr const char* kGemSource = "retry";  // the analytics source of the paid retry
    static constexpr int kFreeTutorialId = 7;
    static constexpr double kHandOverMs = 250;
    static constexpr double kRewardDelaySeconds = 0.1;  // real time

    SecondChanceState();
    // withAds: the variant that carries the rewarded-ad button.
    static SecondChanceState& Build(engine::GameObject& state, bool withAds);
    static bool ShouldShowSecondChanceWithVideo();

    bool shouldFreeSecondChance = false;
    bool overLevel1_20 = false;
    bool withAds = false;
    engine::Weak<engine::ui::Text> gemCostText, description, adsDescription;
    engine::Weak<engine::GameObject> buyButton, videoRewardBtn, freeView;
    std::string openClip = "open_panel";
    std::string secondChanceTutorialPrefab = "SecondChanceTutorial";  // the continue tutorial of the first offer
    // Shows the reputation event's confirmation (see QuitState); unset: closes directly.
    std::function<void(std::function<void()> onConfirm)> reputationConfirm;

    int GetRetryCost() const;
    void OnClickBuy();
    void OnClickWatchAds();
    void OnClickClose();
    // True at the last stop when nothing bought here could still win the level.
    bool WouldPayForNothing() const;
    bool IsAnswered() const { return answered_; }

protected:
    void OnShow() override;
    void OnClosed() override;

private:
    void ActiveSecondChance(bool isAdsReward);
    void closeOffer();
    void logLevelEvent(const char* name) const;
    void logRetryEvent(const char* name) const;
    engine::Routine rewardLater();
    PlayState* findPlayState() const;

    bool answered_ = false;
    bool adPending_ = false;
    std::function<void()> afterClose_;
};

}  // namespace game
