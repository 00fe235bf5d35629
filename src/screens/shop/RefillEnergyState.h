#pragma once
#include <functional>
#include <string>

#include "data/bus/MessageManager.h"
#include "engine/Task.h"
#include "live/ZubIAPButton.h"
#include "screens/ScreenState.h"

namespace engine {
class Fsm;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The rewarded-ad calls the refill panel makes; unset calls read as "no ad available".
struct RewardedAdHooks {
    std::function<bool(const std::string& adsName)> canShowAds;
    std::function<bool()> isRewardVideoAdsReady;
    // (on earned, on closed, placement)
    std::function<void(std::function<void()>, std::function<void()>, const std::string&)> showVideoReward;
    std::function<void(const std::string& adsName)> onWatchAdsCompleted;
};

// The energy refill panel of the sub machine: one heart for 5 gems, one for a rewarded ad, or
// the two-hour unlimited-energy pack.
class RefillEnergyState : public ScreenState, public IMessageHandle {
    BusSubscriptions messages_;

public:
    static constexpr int kGemPrice = 5;
    static constexpr const char* kGemSource = "energy";  // the analytics source of the paid heart
    static constexpr int kPackSeconds = 7200;
    static constexpr const char* kPlacement = "refill_energy";

    RefillEnergyState();

    std::string adsName = "heart";
    engine::Weak<engine::ui::Text> countDownText;
    engine::Weak<engine::GameObject> gemButton, adButton, unlimitedButton;
    engine::Weak<engine::Fsm> sub2StateMachine;
    std::string openClip = "open_panel";
    int countDownTimer = 1800;

    // Builds the panel's standard children (texts and buttons) on `state` and the component.
    static RefillEnergyState& Build(engine::GameObject& state);
    void SetRewardedAds(RewardedAdHooks hooks) { ads_ = std::move(hooks); }

    void InitiatePanel();
    void ClickBuyGem();
    void ClickWatchAd();
    void ClickClose() { Close(); }
    static constexpr const char* kPackId = "hotel_energy_refill";
    // The pack's purchase listeners: the buy action has granted the pack; these show it and close.
    void OnCompletePurchase(const std::string& productId);
    void OnFailPurchase(const std::string& productId, PurchaseFailureReason reason);
    void IncreaseHeart(engine::Vec3 position, int amount);

    void Handle(const Message& message) override;
    void start() override;
    void update() override;
    void onDestroy() override;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void showPackArrived();
    void setButton(const engine::Weak<engine::GameObject>& button, bool enabled);
    engine::Task<void> grantAdHeart();
    engine::Vec3 positionOf(const engine::Weak<engine::GameObject>& object) const;

    RewardedAdHooks ads_;
    engine::Connection purchaseComplete_, purchaseFailed_;
    std::vector<engine::Task<void>> grants_;
};

}  // namespace game
