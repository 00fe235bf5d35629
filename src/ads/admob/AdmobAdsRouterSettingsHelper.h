#pragma once
#include <optional>
#include <string>
#include <vector>

namespace game {

// The AdMob unit ids by slot name from the backend client's settings asset, read again at every
// call. A kind has ids only when its "All" slot has one; the list follows the slot order High,
// Medium, All without empty ids or repeats.
class AdmobAdsRouterSettingsHelper {
public:
    struct Lists {
        std::vector<std::string> rewarded, interstitial;
    };

    static const std::vector<std::string>& RewardSlots();
    static const std::vector<std::string>& InterSlots();
    static const std::vector<std::string>& InterOpenSlots();

    static Lists ResolveFromTavriSettings();
    static std::vector<std::string> ResolveInterOpenFromTavriSettings();
    // The slot's unit id; nothing when the slot is not one of the kind's, the kind's "All" slot is
    // empty or the slot has no id.
    static std::optional<std::string> TryGetRewardSlotAdUnitId(const std::string& slot);
    static std::optional<std::string> TryGetInterSlotAdUnitId(const std::string& slot);
    static std::optional<std::string> TryGetInterOpenSlotAdUnitId(const std::string& slot);
};

}  // namespace game
