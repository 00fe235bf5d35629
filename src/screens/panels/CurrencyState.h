#pragma once
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/bus/MessageManager.h"
#include "data/Wallet.h"
#include "engine/util/Math.h"
#include "engine/RandomSource.h"
#include "engine/Singleton.h"
#include "engine/anim/SplinePath.h"
#include "engine/Task.h"

namespace engine {
class Fsm;
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

// The currency bar: which of its gem, coin and energy panels show (a state name tested for
// "Gem", "Coin", "Energy" and "Blank") with a stack of previous states, the energy tick (one
// pass a second of real time) and the fly-to-bar effects.
class CurrencyState : public engine::Singleton<CurrencyState>, public IMessageHandle, public WalletView {
    BusSubscriptions messages_;

public:
    static constexpr double kPushDelayMs = 20;
    static constexpr const char* kTopAnim = "TopAnimOn";

    // Scene references (null when absent).
    engine::Weak<engine::GameObject> buyEnergyBtn, plusIcon, popUpVipMember;
    engine::Weak<engine::GameObject> gemIcon, coinIcon, heartIcon, unlimitedHeartIcon;
    engine::Weak<engine::GameObject> gemPanel, coinPanel, energyPanel, topPanel, blankBlock;
    engine::Weak<engine::GameObject> shopNoti, gemAddImage;
    engine::Weak<engine::ui::Text> heartCount, heartCountDown, coinCount, gemCount;
    // Templates (registered prefab names) and clips.
    std::string coinProp = "CoinProp", gemProp = "GemProp", heartProp = "HeartProp";
    std::string heartUnlimitedProp = "HeartUnlimitedProp", coinAddEffect = "CoinAddEffect";
    std::string increaseResourceClip = "increase_resource", rewardClip = "reward";
    std::vector<std::string> stateQueue;

    // Builds the bar's standard children under `bar` and the component on it.
    static CurrencyState& Build(engine::GameObject& bar);

    void ChangeState(const std::string& state, bool saveToStack);
    void ReturnToPreviousState();
    std::string ActiveStates() const;
    void UpdateStatus();
    void Handle(const Message& message) override;
    void SetNotiShop();
    void OnClickBuyEnergy();
    void OnClickShop();
    // Told whether the bar shows (the lobby's side buttons follow it).
    void SetLobbyListener(std::function<void(bool)> listener) { lobbyListener_ = std::move(listener); }

    // Effects: the caller changes the stored amount itself, after calling the effect.
    void IncreaseCoinEffect(const engine::Vec3& position, int totalCoin);
    void IncreaseCoinCurveEffect(const engine::Vec3& position, int totalCoin, int splitNumber, engine::SplinePath path);
    void IncreaseGemEffect(const engine::Vec3& position, int amount);
    void IncreaseHeartEffect(const engine::Vec3& position, int amount);
    void UnlimitedHeartEffect(const engine::Vec3& position);
    void UnlimitedHeart(const engine::Vec3& position) { UnlimitedHeartEffect(position); }
    // Subtract at once (saved) and count the label down over 1 s.
    void DecreaseCoinWithEffect(int amount);
    void DecreaseGemWithEffect(int amount);
    // The count-down of a spend on the coin or gem label.
    void ShowSpent(Currency currency, int before, int after) override;

    engine::Fsm* SubStateMachine();
    engine::Fsm* Sub2StateMachine();

    void onEnable() override;
    void onDisable() override;

protected:
    void onRegistered() override;

private:
    struct Flight {
        std::string prefab;
        int pieces = 0;
        engine::Weak<engine::GameObject> icon;
        bool scatterInRealTime = false;
        bool landInRealTime = true;
        std::string landingClip;
        double burstLife = 2;
    };
    void apply(const std::string& state);
    engine::Task<void> pushLater(std::string state);
    engine::Routine replenishEnergy();
    void replenishPass();
    void fly(const engine::Vec3& position, const Flight& flight);
    void land(engine::GameObject& piece, const engine::Vec3& at, const std::string& clip, double burstLife);
    void countUp(const engine::Weak<engine::ui::Text>& label, int from, int to, double delay);
    void setLabel(const engine::Weak<engine::ui::Text>& label, const std::string& text);
    void setVisible(const engine::Weak<engine::GameObject>& object, bool visible);
    float scatter();

    engine::Weak<engine::Fsm> sub_, sub2_;
    std::function<void(bool)> lobbyListener_;
    std::mt19937 random_ = engine::RandomSource::Seeded("currency");
    std::vector<engine::Task<void>> pending_;
};

}  // namespace game
