#pragma once
#include <functional>
#include <string>

#include "platform/adjust/Adjust.h"
#include "platform/max/MaxSdk.h"

namespace game {

// A text getter a router passes to the impression reports (target level, group, sub-group, user type).
using TextGetter = std::function<std::string()>;

// One paid impression to Firebase: the event "ad_impression" with its value as a double.
class FirebaseImpressionTracking {
public:
    static void LogImpression(const std::string& ad_platform, const std::string& ad_source,
                              const std::string& ad_unit_name, const std::string& ad_format, double revenue,
                              const std::string& currencyCode);
};

// One paid impression to the attribution service's ad-revenue tracking.
class AdjustImpressionTracking {
public:
    static void LogImpression(platform::AdjustAdRevenue& adjustAdRevenue, const std::string& adSource,
                              const std::string& adUnitName, const std::string& adFormat, double revenue,
                              const std::string& currencyCode, const std::string& placement);
};

// One paid MAX impression to AppsFlyer, with the country of the MAX configuration.
class AppFlyerImpressionTracking {
public:
    static void LogImpression(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                              double revenue, const std::string& currencyCode, const std::string& placement);
};

// One paid impression to the backend; without a target-level getter nothing is sent.
class TavriImpressionTracking {
public:
    static constexpr const char* pluginVersion = "0.0.1.2";
    static void LogImpression(const std::string& adPlatform, const std::string& adSource, const std::string& adFormat,
                              double revenue, const std::string& adUnitId, const TextGetter& getTargetLevel,
                              const TextGetter& getGroup, const TextGetter& getSubGroup, const TextGetter& getUserType);
    // After the first scene has loaded: the plugin's SDK information to the backend client.
    static void PluginInfo();
    static std::string GetPluginVersion() { return pluginVersion; }
};

// The fan-out of one paid MAX impression to Firebase, Adjust, the backend and AppsFlyer.
class MAXImpressionTracking {
public:
    static constexpr const char* kPlatform = "AppLovin";
    static constexpr const char* kCurrency = "USD";
    static constexpr const char* kAdjustSource = "applovin_max_sdk";

    static void LogImpression(const platform::MaxAdInfo& impressionData, const std::string& adUnitId,
                              const TextGetter& getTargetLevel, const TextGetter& getGroup,
                              const TextGetter& getSubGroup, const TextGetter& getUserType);
    static void LogImpression(const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
                              const std::string& placement, double revenue, const std::string& adUnitId,
                              const TextGetter& getTargetLevel, const TextGetter& getGroup,
                              const TextGetter& getSubGroup, const TextGetter& getUserType);
};

}  // namespace game
