#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/net/DomainConfig.h"

namespace backend {

struct MAXAdUnit {
    std::string adName, adUnitId;
    int adFormat = 0;
};

struct AdmobAdUnit {
    std::string adName, adUnitId;
    int adFormat = 0;
};

// The client's settings asset ("Backend/TavriSettings" in the assets, JSON keyed by field name).
class TavriSettings {
public:
    static constexpr const char* kAssetPath = "Backend/TavriSettings";

    bool autoInit = true;
    std::string appId;
    bool logRuntime = false;
    int requestTimeOut = 2;          // seconds
    int backgroundInterval = 5000;   // ms
    int backgroundIntervalMax = 10000;
    bool isMaxEnable = false;
    std::vector<MAXAdUnit> androidMAXUnitIds, iosMAXUnitIds;
    std::map<std::string, MAXAdUnit> dictAndroidMaxUnitIds, dictIOSMaxUnitIds;
    bool isAdmobEnable = false;
    std::vector<AdmobAdUnit> androidAdmobUnitIds, iosAdmobUnitIds;
    std::map<std::string, AdmobAdUnit> dictAndroidAdmobUnitIds, dictIOSAdmobUnitIds;
    std::string firebaseSDKVersion;

    // Built-in base addresses by role, the fixed configuration domain, the geolocation service
    // and the app-identity text of the configuration request.
    DomainConfig domains = DefaultDomains();
    std::string configDomain = "https://config.tavri-backend.invalid";
    std::string geoLocationUrl = "https://geo.tavri-backend.invalid/json";
    std::string keyhash;

    static DomainConfig DefaultDomains();

    // The asset from the built-in resources; nothing when it is missing or unreadable.
    static std::optional<TavriSettings> LoadSettings();
    // Settings from a JSON file or text; missing keys keep their defaults. Nothing on a bad
    // file, with an error line naming it.
    static std::optional<TavriSettings> LoadFromFile(const std::string& path);
    static std::optional<TavriSettings> LoadFromText(const std::string& text, const std::string& source = "text");

    // Rebuilds the four maps from the lists; a later entry with the same name wins.
    void LoadDict();
    // The Android entry of that name (on every platform); nothing, with an error line, when absent.
    std::optional<MAXAdUnit> GetMAXAdUnit(const std::string& name) const;
    std::optional<AdmobAdUnit> GetAdmobAdUnit(const std::string& name) const;
};

}  // namespace backend
