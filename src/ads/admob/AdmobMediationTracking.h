#pragma once
#include <string>

#include "ads/ImpressionTracking.h"
#include "platform/admob/MobileAds.h"

namespace game {

// The fan-out of one paid AdMob impression to Firebase, Adjust and the backend, named after the
// ad's format (a banner view as a banner, or through the collapsible and 300x250 variants). Nothing
// is sent when the ad has no response information or no loaded adapter.
class AdmobMediationTracking {
public:
    static constexpr const char* AD_PLATFORM = "Google AdMob";
    static constexpr const char* kAdjustSource = "admob_sdk";

    static void LogImpression(const platform::AdmobAd* ad, const platform::AdValue& adValue, const std::string& adUnitId,
                              const TextGetter& getTargetLevel, const TextGetter& getGroup,
                              const TextGetter& getSubGroup, const TextGetter& getUserType);
    static void LogImpressionCollapsibleBanner(const platform::AdmobAd* bannerView, const platform::AdValue& adValue,
                                               const std::string& adUnitId, const TextGetter& getTargetLevel,
                                               const TextGetter& getGroup, const TextGetter& getSubGroup,
                                               const TextGetter& getUserType);
    static void LogImpressionBanner300x250(const platform::AdmobAd* bannerView, const platform::AdValue& adValue,
                                           const std::string& adUnitId, const TextGetter& getTargetLevel,
                                           const TextGetter& getGroup, const TextGetter& getSubGroup,
                                           const TextGetter& getUserType);
    // micros / 1,000,000 in single precision, widened.
    static double GetAdmobRevenue(const platform::AdValue& adValue);
    static void LogFirebaseImpression(const platform::AdValue& adValue, const std::string& adSourceName,
                                      const std::string& adUnitName, const std::string& nameAdFormat);
    static void LogAdjustImpression(const platform::AdValue& adValue, const std::string& adSourceName,
                                    const std::string& adUnitName, const std::string& adFormat);
    static void LogTavriImpression(const platform::AdValue& adValue, const std::string& adSourceName,
                                   const std::string& nameAdFormat, const std::string& adUnitId,
                                   const TextGetter& getTargetLevel, const TextGetter& getGroup,
                                   const TextGetter& getSubGroup, const TextGetter& getUserType);

    // The format name and the unit label an impression is reported under.
    struct FormatNames {
        const char* format;
        const char* unitLabel;
    };
    static FormatNames NamesOf(platform::AdmobFormat format);
    static constexpr FormatNames kCollapsibleBanner{"collapsible_banner", "Collapsible Banner"};
    static constexpr FormatNames kBanner300x250{"banner300x250", "Banner 300x250"};

private:
    static void LogAs(const FormatNames& names, const platform::AdmobAd* ad, const platform::AdValue& adValue,
                      const std::string& adUnitId, const TextGetter& getTargetLevel, const TextGetter& getGroup,
                      const TextGetter& getSubGroup, const TextGetter& getUserType);
};

}  // namespace game
