#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "data/tables/Pack.h"

namespace engine {
class GameObject;
}

namespace game {

class RewardElement;

// The one way a pack reaches the player: its contents as tiles, a loot-box opening first when
// asked, a rewarded ad that doubles every amount where offered, and the grant on claim.
//
// A pack the panel grants is written to a pending-grant ledger (a preference) when it is spawned
// and struck off when it is paid, so a quit or a scene change before the claim still pays it
// once: at the quit, when the panel is destroyed unclaimed, or at the next lobby entry.
class RewardPanel : public engine::Component {
public:
    static constexpr const char* kPrefab = "RewardPanel";
    static constexpr const char* kPendingKey = "pending_reward_grants";
    static constexpr const char* kPlacement = "reward_panel";
    static constexpr double kSpawnDelaySeconds = 0.1;
    static constexpr double kTilesDelaySeconds = 0.06;
    static constexpr double kBoxSkinSeconds = 2.5;
    static constexpr double kBoxOpenSeconds = 0.5;
    static constexpr double kCloseDelaySeconds = 0.2;
    static constexpr int kRowSplitAt = 5;  // from this many tiles on, two rows
    static constexpr int kAdMultiplier = 2;  // a rewarded ad doubles the pack
    static constexpr int kMaxMultiplier = kAdMultiplier;

    enum Slot { GemSlot = 0, UnlimitedSlot = 6, CoinSlot = 7, OutfitSlot = 8, kSlotCount = 9 };
    // Props flown per content at the claim (boosters fly one per unit).
    static constexpr int kGemProps = 4, kCoinProps = 13, kUnlimitedProps = 7;

    Pack pack;
    int multiplier = 1;
    bool hasClaimReward = false;
    std::function<void()> onClose;
    std::string adsName = "x2Lobby";
    std::vector<engine::Weak<RewardElement>> rewardElements;  // by slot
    std::array<engine::Weak<engine::GameObject>, 2> rewardContainers;
    engine::Weak<engine::GameObject> lootBox, watchAdRewardBtn, claimBtn, tilePool;
    std::string lootBoxSkin;
    std::string boxOpenClip = "box_open", rewardClip = "reward";
    // The props of the last claim effect: (slot, count).
    std::vector<std::pair<int, int>> lastEffect;

    // Opens a copy of the panel 100 ms of real time later. `recorded`: the ledger entry the caller
    // made with RecordGrant before spending the pack's source; 0 to make one now.
    static void Spawn(const Pack& pack, bool shouldPlayReward, std::function<void()> onClose, bool shouldClaim,
                      bool canShowAds, const std::string& adsName, int skin, long long recorded = 0);
    // Writes a grant to the pending-grant ledger; its ticket, 0 when the save is not loaded.
    static long long RecordGrant(const Pack& pack);
    // Builds the panel's views, tiles and buttons on `panel`.
    static RewardPanel& Build(engine::GameObject& panel);
    // The tile text of a slot for an amount.
    static std::string TileText(int slot, int amount);
    // Pays the ledger's grants that no open panel holds; run at the lobby's entry.
    static void PayPendingGrants();
    static size_t PendingGrants();

    void Init(const Pack& pack, std::function<void()> onClose, bool shouldClaim, bool canShowAds,
              const std::string& adsName, int skin, bool shouldPlayReward);
    void ShowRewards();
    void OnClickWatchAd();
    void OnClickReceiveReward();
    void ClaimReward();
    bool IsOpen() const { return opened_; }
    bool AdOffered() const;
    // The tiles filled by the last ShowRewards, in layout order.
    std::vector<RewardElement*> ShownTiles() const;

    void onApplicationQuit() override;
    void onDestroy() override;

private:
    struct Ledger;
    engine::Routine open(bool shouldPlayReward);
    engine::Routine doubleNextFrame();
    engine::Routine closeLater();
    void showAdButton(bool shown);
    void grantOnce();
    void spawnClaimEffect();
    void spawnEffect(int slot, int count);

    std::vector<engine::Weak<RewardElement>> shown_;
    long long ticket_ = 0;  // the ledger entry; 0 when none
    bool opened_ = false;
    bool claimed_ = false;
    bool adShown_ = false;
};

}  // namespace game
