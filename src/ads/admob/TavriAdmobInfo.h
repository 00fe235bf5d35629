#pragma once
#include <optional>
#include <string>

namespace game {

// The AdMob side's SDK information for the backend: the app id, the unit list and the versions
// of the "googleMobileAds" resource.
class TavriAdmobInfo {
public:
    static constexpr const char* kPluginVersion = "0.0.0.6";
    static constexpr const char* kResource = "googleMobileAds";

    struct GoogleMobileAdsInfo {
        std::string androidAppId, iosAppId;
        std::optional<std::string> pluginVersion, androidSdkVersion, iosSdkVersion;
    };

    // Once after the first scene has loaded.
    static void SetAdmobInfo();
    static GoogleMobileAdsInfo GetGoogleMobileAdsInfoFromResources();
    static std::string GetPluginVersion() { return kPluginVersion; }
};

}  // namespace game
