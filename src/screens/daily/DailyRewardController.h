#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/tables/Packs.h"
#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyRewardElement;

// The daily login reward: a cycle of seven day packs, claimed once a day (doubled for a rewarded
// ad), and a 30-claim bonus that pays a bonus pack and outfit 1 once.
//
// The day's pack and the bonus are written to the reward panel's pending-grant ledger before the
// claim moves the cycle on, so a quit at any moment pays each of them once.
class DailyRewardController : public engine::Component {
public:
    static constexpr const char* kPrefab = "DailyRewardPanel";
    static constexpr const char* kTable = "daily_rewards";
    static constexpr const char* kLastDayKey = "last_reward_day";
    static constexpr const char* kProgressKey = "reward_progress";
    static constexpr const char* kCountKey = "count_reward_day";
    static constexpr int kNeverClaimed = -1;
    static constexpr int kBonusReceived = -1;
    static constexpr int kCycleDays = 7;
    static constexpr int kBonusIndex = 7;
    static constexpr int kBonusTarget = 30;
    static constexpr int kBonusOutfit = 1;
    static constexpr int kBoxLook = 2;
    static constexpr int kUnlockHotel = 1, kUnlockLevel = 4;
    static constexpr const char* kAdPlacement = "daily_reward";
    static constexpr const char* kPanelAdName = "x2Lobby";
    static constexpr const char* kBarState = "EmptyState";
    static constexpr double kCloseWaitSeconds = 0.25;
    static constexpr double kBonusBarWaitSeconds = 1;
    static constexpr double kBonusTextWaitSeconds = 0.5;
    static constexpr float kBarSpeed = 2;  // the bar fills in 1 / kBarSpeed s

    engine::Weak<engine::GameObject> claimButton, claimX2Button, bonusPopup, defaultPopup, tilesRoot;
    engine::Weak<engine::ui::Text> bonusCountText;
    engine::Weak<engine::ui::Image> barMask;  // its fill is the mask's share of the full width
    std::vector<engine::Weak<DailyRewardElement>> tiles;
    std::string openClip = "daily_reward_open";

    // Level 4 of hotel 1 is completed and the last claim was on another day of the year.
    static bool ShouldOpenDailyReward();
    // Opens a copy of the panel on the panel layer.
    static void Spawn();
    static DailyRewardController& Build(engine::GameObject& panel);
    // The reward table, read afresh; nullopt (logged) when it is missing or has too few packs.
    static std::optional<Packs> ReadTable();
    // "c/30", or "30/30" once the bonus was received.
    static std::string BonusText(int count);

    void OnClickClaim();
    void OnclickClaimX2();
    bool Claimed() const { return claiming_; }

    void start() override;

private:
    engine::Routine closing(bool doubled);
    engine::Routine bonusCheck();
    engine::Routine bar(float from, float to);
    void showButtons(bool shown);
    void returnBar();
    void destroyPanel();
    static int today();

    bool claiming_ = false;
    bool adAsked_ = false;
    bool barPushed_ = false;
    long long bonusTicket_ = 0;  // the bonus's ledger entry while it is due
    Pack bonus_;
};

}  // namespace game
