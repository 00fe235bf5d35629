#pragma once
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

// Per-unit settings of the AdMob tuning record; kept, nothing depends on them.
struct AdmobAdsRouterAdUnitConfig {
    int loadFailMax = 2;
};

// The AdMob tuning record ("admobConfig" of the backend's configuration): JSON keyed by the field
// names; a missing key takes the default.
struct AdmobConfig {
    static constexpr float kDefaultAoaLoadingDelay = 6.0f;
    static constexpr int kDefaultWaitMaxSeconds = 30;
    static constexpr int kDefaultRetryDelay = 2;
    static constexpr int kDefaultRetryMax = 10;

    bool canShowInterAppOpen = true;
    float aoaLoadingDelay = kDefaultAoaLoadingDelay;
    bool enableShowRewardInter = true;
    bool admobPriority = false;
    int delaySecondWaitMaxReward = kDefaultWaitMaxSeconds;
    int delaySecondWaitMaxInter = kDefaultWaitMaxSeconds;
    std::optional<bool> isAutoLoadRewardVideo;
    std::optional<bool> isAutoLoadInterstitial;
    int retryDelay = kDefaultRetryDelay;
    int retryMaxReward = kDefaultRetryMax;
    int retryMaxInter = kDefaultRetryMax;
    int delayLoadAfterHiddenSeconds = 0;
    int timeoutLoadRewardSeconds = 0;
    int timeoutLoadInterSeconds = 0;
    std::optional<std::map<std::string, AdmobAdsRouterAdUnitConfig>> adUnitConfig;

    // Throws on text that is not a JSON object or on a value of the wrong type.
    static AdmobConfig Parse(const std::string& text);
    static AdmobConfig Parse(const nlohmann::json& object);
    // The incoming record over the current one: plain fields copied, the optional flags and
    // adUnitConfig only when present, retryDelay at least 1.
    static AdmobConfig Merge(const std::optional<AdmobConfig>& current, const std::optional<AdmobConfig>& incoming);
    // The text of a configuration entry: an embedded object's JSON, or the string that holds one.
    static std::string EntryText(const nlohmann::json& entry);
};

}  // namespace game
