#pragma once
#include <string>
#include <vector>

#include "backend/config/TavriSettings.h"

namespace game {

// The MAX side's SDK information for the backend: key, versions, mediation networks and units.
class TavriMaxInfo {
public:
    static constexpr const char* pluginVersion = "0.0.2.5";
    static constexpr const char* kSettingAsset = "ApplovinSettingData";

    struct NetworkInfo {
        std::string network, androidVersion, iosVersion;
    };
    struct ApplovinSettingData {
        std::string sdkKey;
        std::vector<NetworkInfo> networks;
        std::string admobAndroidAppId, admobIosAppId;
    };

    // After the first scene has loaded: the settings asset's units; a failure is logged.
    static void SetMaxInfo();
    // The settings asset's Android MAX units, or none.
    static std::vector<backend::MAXAdUnit> GetMAXAdUnits();
    static void SendMaxInfo(const std::vector<backend::MAXAdUnit>& maxUnitIds);
    // The "ApplovinSettingData" asset, or an empty record when it is missing or unreadable.
    static ApplovinSettingData GetAppLovinSettingData();
    static std::string GetPluginVersion() { return pluginVersion; }
};

}  // namespace game
