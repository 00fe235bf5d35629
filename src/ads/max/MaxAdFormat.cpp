/*
 * Supplies the two fixed tables, rewarded and interstitial, that let the controllers run one set
 * of steps for both formats, and picks the matching limits from the config. The tables are
 * function-local statics: they are built on first use and stay in place until the program ends.
 * Code may therefore keep a reference or pointer to one, as the delayed reload does.
 */
#include "ads/max/MaxAdFormat.h"

#include "ads/max/MaxAdsRouterEvents.h"
#include "ads/max/MaxConfig.h"

namespace game {

// Any type other than videoReward gets the interstitial limit.
int MaxAdFormat::retryMax(const MaxConfig& config) const {
    return adType == backend::AdType::videoReward ? config.retryMaxReward : config.retryMaxInter;
}

// Splits the formats the same way as retryMax, so a table's retries and time-out come from the
// same half of the config.
int MaxAdFormat::timeoutSeconds(const MaxConfig& config) const {
    return adType == backend::AdType::videoReward ? config.timeoutLoadRewardSeconds : config.timeoutLoadInterSeconds;
}

const MaxAdFormat& MaxAdFormat::Rewarded() {
    // The values are matched to the fields by position. Most neighbours are plain strings, so two
    // swapped entries would still compile and be counted under the wrong name. Texts ending in "|"
    // are prefixes for a detail: showException with unit "abc" is counted as
    // "Show_Reward_Exception|abc".
    static const MaxAdFormat format{platform::MaxSdk::Format::Rewarded,
                                    backend::AdType::videoReward,
                                    "Reward",
                                    "MaxSdk - Reward - ",
                                    "MaxSdk - Reward - ShowVideoAds called but NOT READY",
                                    "02.First_Rewarded_Load",
                                    "04.First_Rewarded_Show",
                                    "04_01.First_Rewarded_Show_Success",
                                    "Load_Reward_NoAdUnitId",
                                    "Load_Reward_Timeout|",
                                    "Reward_AdUnit_Disabled|",
                                    "Show_Reward_NotReady",
                                    "Show_Reward_Exception|",
                                    "Display_Failed_Reward|",
                                    "State_Inconsistent_Reward|",
                                    "LoadRewardedVideo",
                                    MaxAdsRouterEvents::TriggerRewardStartLoad,
                                    MaxAdsRouterEvents::TriggerRewardLoaded,
                                    MaxAdsRouterEvents::TriggerRewardLoadFail,
                                    MaxAdsRouterEvents::TriggerRewardStartShow};
    return format;
}

const MaxAdFormat& MaxAdFormat::Interstitial() {
    // Keeps the same field order as the rewarded table. The delayed-call name differs from the
    // rewarded one, so the pending reloads of the two formats carry separate names.
    static const MaxAdFormat format{platform::MaxSdk::Format::Interstitial,
                                    backend::AdType::interstitial,
                                    "Inter",
                                    "MaxSdk - Inter - ",
                                    "MaxSdk - Inter - ShowInterstitial called but NOT READY",
                                    "05.First_Inter_Load",
                                    "07.First_Inter_Show",
                                    "07_01.First_Inter_Show_Success",
                                    "Load_Inter_NoAdUnitId",
                                    "Load_Inter_Timeout|",
                                    "Inter_AdUnit_Disabled|",
                                    "Show_Inter_NotReady",
                                    "Show_Inter_Exception|",
                                    "Display_Failed_Inter|",
                                    "State_Inconsistent_Inter|",
                                    "LoadInterstitial",
                                    MaxAdsRouterEvents::TriggerInterStartLoad,
                                    MaxAdsRouterEvents::TriggerInterLoaded,
                                    MaxAdsRouterEvents::TriggerInterLoadFail,
                                    MaxAdsRouterEvents::TriggerInterStartShow};
    return format;
}

}  // namespace game
