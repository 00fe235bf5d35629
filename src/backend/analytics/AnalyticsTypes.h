#pragma once
#include <optional>
#include <string>

namespace backend {

enum class LevelTrackingStatus { start = 0, win = 1, lose = 2, quit = 3 };
enum class TaskQuestStatus { start = 0, candone = 1, done = 2 };
enum class AdPlatform { Ironsource = 1, Applovin = 2, GoogleMobileAds = 3, FbInstant = 4 };
enum class AdType {
    interstitial = 1, videoReward = 2, banner = 3, interstitialReward = 4, native = 5,
    appOpenAd = 6, collapsibleBanner = 7, MREC = 8, offerWall = 9, banner300x250 = 10
};
enum class AdActionType { start = 0, show = 1, click = 2, view = 3, end = 4 };
enum class FlowType { earn = 1, spend = 2 };

// The value's name; its decimal digits when it lies outside the enumeration.
std::string ToName(LevelTrackingStatus v);
std::string ToName(TaskQuestStatus v);
std::string ToName(AdPlatform v);
std::string ToName(AdType v);
// The decimal value.
template <class E>
std::string ToNumber(E v) { return std::to_string(static_cast<int>(v)); }

// The ad type a text names (case does not matter); none for anything else.
std::optional<AdType> GetAdType(const std::string& text);

}  // namespace backend
