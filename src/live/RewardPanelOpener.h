#pragma once
#include <functional>
#include <string>

#include "data/tables/Pack.h"

namespace game {

// Opens the reward panel the screens own, for the live features' rewards. The composition root
// implements it over the screens' reward panel.
class RewardPanelOpener {
public:
    virtual ~RewardPanelOpener() = default;
    // Writes a grant to the panel's pending-grant ledger before its source is spent; its ticket.
    virtual long long RecordGrant(const Pack& pack) = 0;
    // Opens the panel for a pack (claim: the panel grants it); `recorded` is RecordGrant's ticket, or 0.
    virtual void Open(const Pack& pack, bool shouldPlayReward, std::function<void()> onClose, bool shouldClaim,
                      bool canShowAds, const std::string& adsName, int skin, long long recorded) = 0;
};

}  // namespace game
