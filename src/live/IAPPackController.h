#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "data/tables/Packs.h"
#include "engine/Singleton.h"
#include "live/RewardPanelOpener.h"

namespace game {

// The catalogue of every pack that can be bought, read from the built-in "iap_packs" asset, and
// the completion of a bought pack: its bookkeeping and its one grant.
class IAPPackController : public engine::Singleton<IAPPackController> {
public:
    static constexpr const char* kAsset = "iap_packs";
    static constexpr const char* kTotalSpentKey = "total_spended";
    static constexpr const char* kBoughtDaySuffix = "_bought_time_stamp";
    static constexpr const char* kGemSource = "IAP";

    // The first catalogue pack with this id; null when none.
    const Pack* GetPackById(const std::string& packId) const { return catalogue_.GetPackById(packId); }
    const Packs& Catalogue() const { return catalogue_; }
    // Replaces the catalogue from a text; false (and the catalogue kept) when malformed.
    bool Load(const std::string& text);

    // A purchase the store confirmed: adds the price to the money spent, stamps the day, appends the
    // id to the bought packs, grants the catalogue pack's gems, coins, unlimited energy and boosters,
    // saves and sends OnBuyIAP. An order already completed is ignored: false. Outfit flags are left to
    // the feature that sells them.
    bool CompletePurchase(const std::string& packId, const std::string& orderId);

    // The reward panel, set by the composition root; without one a claimed pack is granted at once.
    void SetRewardPanel(std::unique_ptr<RewardPanelOpener> opener) { rewardPanel_ = std::move(opener); }
    // The panel's ticket of a grant recorded before its source is spent; 0 without a panel.
    long long RecordGrant(const Pack& pack);
    void ShowRewardPanel(const Pack& pack, bool shouldPlayReward, std::function<void()> onClose, bool shouldClaim,
                         bool canShowAds, const std::string& adsName, int skin, long long recorded = 0);

protected:
    void onRegistered() override;

private:
    Packs catalogue_;
    std::set<std::string> completedOrders_;
    std::unique_ptr<RewardPanelOpener> rewardPanel_;
};

}  // namespace game
