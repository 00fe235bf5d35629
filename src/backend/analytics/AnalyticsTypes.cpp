/*
 * Converts analytics enumerations to the texts used in events, and ad type texts back to values.
 * The ToName overloads each hold a name table and share nameOf for the lookup, while GetAdType
 * uses a separate table of accepted spellings. A new enumerator needs its name at the matching
 * place in its ToName table; GetAdType must be extended separately.
 */
#include "backend/analytics/AnalyticsTypes.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace backend {

namespace {
// The argument first is the enumeration value of names[0]. With first = 1, value 2 gives index 1,
// so AdPlatform 2 becomes "Applovin", while 9 lies past the table and becomes "9".
template <size_t N>
std::string nameOf(int v, const std::string_view (&names)[N], int first) {
    int i = v - first;
    if (i >= 0 && i < static_cast<int>(N)) return std::string(names[i]);
    return std::to_string(v);
}
}  // namespace

std::string ToName(LevelTrackingStatus v) {
    static constexpr std::string_view names[] = {"start", "win", "lose", "quit"};
    return nameOf(static_cast<int>(v), names, 0);
}
std::string ToName(TaskQuestStatus v) {
    static constexpr std::string_view names[] = {"start", "candone", "done"};
    return nameOf(static_cast<int>(v), names, 0);
}
// This enumeration starts at 1, hence the last argument; with 0 each name would shift by one.
std::string ToName(AdPlatform v) {
    static constexpr std::string_view names[] = {"Ironsource", "Applovin", "GoogleMobileAds", "FbInstant"};
    return nameOf(static_cast<int>(v), names, 1);
}
std::string ToName(AdType v) {
    static constexpr std::string_view names[] = {"interstitial", "videoReward", "banner", "interstitialReward", "native",
                                        "appOpenAd", "collapsibleBanner", "MREC", "offerWall", "banner300x250"};
    return nameOf(static_cast<int>(v), names, 1);
}

std::optional<AdType> GetAdType(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Keys must be written in lower case, because the text is lowered before the search; "MREC" is
    // found as "mrec". Spaces are not trimmed, so " banner" matches nothing.
    static const std::map<std::string, AdType> table = {
        {"rewarded_video", AdType::videoReward}, {"reward", AdType::videoReward}, {"rewarded", AdType::videoReward},
        {"interstitial", AdType::interstitial}, {"inter", AdType::interstitial},
        {"banner", AdType::banner}, {"leader", AdType::banner},
        {"banner300x250", AdType::banner300x250},
        {"interstitialreward", AdType::interstitialReward}, {"rewardinterstitial", AdType::interstitialReward},
        {"interstitial_reward", AdType::interstitialReward},
        {"app_open", AdType::appOpenAd}, {"appopenad", AdType::appOpenAd},
        {"native", AdType::native}, {"native_ad", AdType::native},
        {"mrec", AdType::MREC}, {"offerwall", AdType::offerWall},
        {"collapsiblebanner", AdType::collapsibleBanner}, {"collapsible_banner", AdType::collapsibleBanner},
    };
    std::string lower = text;
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto it = table.find(lower);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

}  // namespace backend
