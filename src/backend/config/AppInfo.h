#pragma once
#include <string>
#include <vector>

#include "backend/net/ISerializableObject.h"
#include "backend/config/TavriSettings.h"

namespace backend {

// The mediation and attribution settings a build carries, posted to the tester checks as JSON
// keyed by field name (enums as numbers).
struct AdjustInfo : ISerializableObject {
    std::string appTokenKey, environment, sdkVersion;
    AdjustInfo() = default;
    AdjustInfo(const std::string& appTokenKey, std::string environment, const std::string& sdkVersion);
    std::string ToJson() const override;
};

struct FacebookInfo : ISerializableObject {
    std::string appId, clientToken;
    FacebookInfo() = default;
    FacebookInfo(std::string appId, std::string clientToken) : appId(std::move(appId)), clientToken(std::move(clientToken)) {}
    std::string ToJson() const override;
};

struct AdmobInfo : ISerializableObject {
    enum class AdmobAdFormat { AppOpen = 1, Banner = 2, Interstitial = 3, NativeAd = 4, Rewarded = 5, RewardedIntersitial = 6, CollapsibleBanner = 7, Banner300x250 = 8 };
    using AdmobAdUnit = backend::AdmobAdUnit;
    std::string admobAppId;
    std::vector<AdmobAdUnit> adUnits;
    AdmobInfo() = default;
    AdmobInfo(const std::string& admobAppId, std::vector<AdmobAdUnit> adUnits);
    std::string ToJson() const override;
};

struct IronSourceInfo : ISerializableObject {
    std::string sdkVersion;
    IronSourceInfo() = default;
    explicit IronSourceInfo(std::string sdkVersion) : sdkVersion(std::move(sdkVersion)) {}
    std::string ToJson() const override;
};

struct MAXInfo : ISerializableObject {
    enum class MAXAdFormat { Banner = 1, Interstitial = 2, MREC = 3, Native = 4, Rewarded = 5, CollapsibleBanner = 6, AppOpen = 7 };
    using MAXAdUnit = backend::MAXAdUnit;
    struct MAXNeworkInfo {
        std::string network, androidVersion, iosVersion;
    };
    std::string sdkKey, sdkVersion;
    std::vector<MAXAdUnit> adUnits;
    MAXInfo() = default;
    MAXInfo(const std::string& sdkKey, const std::string& sdkVersion, std::vector<MAXAdUnit> adUnits);
    std::string ToJson() const override;

    // The format of a name ("Rewarded") or a number ("5"); false when it names none.
    static bool ParseFormat(const std::string& text, MAXAdFormat& format);
};

struct AppInfo : ISerializableObject {
    AdjustInfo adjustInfo;
    IronSourceInfo ironSourceInfo;
    MAXInfo maxInfo;
    AdmobInfo admobInfo;
    FacebookInfo facebookInfo;
    void SetAdjustInfo(AdjustInfo info) { adjustInfo = std::move(info); }
    std::string ToJson() const override;
};

}  // namespace backend
