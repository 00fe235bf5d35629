#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Task.h"

namespace engine {
class GameObject;
}

namespace game {

class LobbyState;

// The steps of the lobby's popup sequence (LobbyState::SpawnPopupOnMenu runs one every 1/30 s):
// gift box, the won level's results, new hotel, change of hotel, sign-up offer, booster and item
// unlock notices, daily reward, finished upgrades, rating, offers, VIP sale and events. A step that
// fails is logged and the next ones still run.
class LobbyPopupSequence : public engine::Component {
public:
    // The steps in the order they run; step n of RunStep is the n-th.
    enum class Step : int {
        GiftBox = 1,
        WonLevel,
        NewHotel,
        ChangeHotel,
        Subscription,
        BoosterUnlock,
        ItemUnlock,
        DailyReward,
        FinishedUpgrades,
        Rating,
        Offers,
        VipSale,
        Events,
    };
    static constexpr int kSteps = static_cast<int>(Step::Events);
    static constexpr double kStepSeconds = 1.0 / 30;
    static constexpr float kRefundMessageDelay = 1;
    static constexpr double kEventRefreshMs = 1000;
    static constexpr double kEventSpawnMs = 50;
    static constexpr double kVipSaleGap = 21600;
    static constexpr const char* kVipStampKey = "vip_member_timestamp";
    static constexpr const char* kRateKey = "rate_us";
    static constexpr const char* kHolderPrefab = "PopupHolder";

    // Runs step 1..kSteps for the lobby on this object.
    void RunStep(int step);
    // A copy of the lobby's queue placeholder whose first showing runs `open` with the copy.
    static engine::GameObject& QueueScreen(std::function<void(engine::GameObject& holder)> open);

private:
    struct StepEntry {
        Step step;
        void (LobbyPopupSequence::*run)();
    };
    static const StepEntry kStepTable[kSteps];
    // Each step stands at its number in the table.
    static constexpr bool TableInOrder();

    LobbyState& lobby();
    // After a won level: the coins of the last level are above 0 and the lobby holds the level it
    // entered with (a later entry holds none, so these steps never repeat).
    bool afterWin();
    void giftBox();
    void wonLevel();
    void newHotel();
    void changeHotel();
    void subscription();
    void boosterUnlock();
    void itemUnlock();
    void dailyReward();
    void finishedUpgrades();
    void rating();
    void offers();
    void vipSale();
    void events();
    engine::Task<void> refreshEventButtons();
    engine::Task<void> spawnEvents();

    std::vector<engine::Task<void>> tasks_;
};

}  // namespace game
