/*
 * Collects the MAX key, AdMob app ids and network versions from a JSON asset, adds the ad units
 * from the backend settings and hands them to the backend client. SetMaxInfo guards the whole path
 * and logs a std::exception instead of passing it on. Reading the asset has its own catch, so a
 * malformed asset leads to a report with empty fields, not to no report.
 */
#include "ads/TavriMaxInfo.h"

#include <nlohmann/json.hpp>

#include "backend/AppInfo.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/max/MaxSdk.h"

namespace game {

namespace {

// Fetching a string from another JSON type would throw, so the type is checked first: a version
// written as the number 12 reads as "", just like a missing key.
std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

}  // namespace

TavriMaxInfo::ApplovinSettingData TavriMaxInfo::GetAppLovinSettingData() {
    ApplovinSettingData data;
    auto asset = engine::Resources::get().loadText(kSettingAsset);
    if (!asset || asset->empty()) return data;
    try {
        auto j = nlohmann::json::parse(*asset);
        // Valid JSON of another shape, such as [1], is sent to the catch below and treated like
        // unreadable text.
        if (!j.is_object()) throw std::runtime_error("not a JSON object");
        data.sdkKey = text(j, "sdkKey");
        data.admobAndroidAppId = text(j, "admobAndroidAppId");
        data.admobIosAppId = text(j, "admobIosAppId");
        if (auto it = j.find("networks"); it != j.end() && it->is_array())
            for (const auto& n : *it)
                if (n.is_object())
                    data.networks.push_back({text(n, "network"), text(n, "androidVersion"), text(n, "iosVersion")});
    } catch (const std::exception& e) {
        engine::logWarning(std::string("Failed to load SDK key from ApplovinSettingData.json: ") + e.what());
        // A new record, so fields filled before the failure are not returned.
        return ApplovinSettingData{};
    }
    return data;
}

std::vector<backend::MAXAdUnit> TavriMaxInfo::GetMAXAdUnits() {
    auto settings = backend::TavriInitialization::Settings();
    if (settings && !settings->androidMAXUnitIds.empty()) return settings->androidMAXUnitIds;
    return {};
}

void TavriMaxInfo::SendMaxInfo(const std::vector<backend::MAXAdUnit>& maxUnitIds) {
    auto data = GetAppLovinSettingData();
    // The ordered type keeps the keys as written, network first; plain nlohmann::json would sort
    // them and put androidVersion first.
    nlohmann::ordered_json networks = nlohmann::ordered_json::array();
    for (const auto& n : data.networks)
        networks.push_back({{"network", n.network}, {"androidVersion", n.androidVersion}, {"iosVersion", n.iosVersion}});
    // The list travels as JSON text inside the map; without networks it is "[]".
    backend::AnyMap otherData{{"networks", networks.dump()},
                              {"pluginVersion", std::string(pluginVersion)},
                              {"admobAndroidAppId", data.admobAndroidAppId},
                              {"admobIosAppId", data.admobIosAppId}};
    if (auto* client = backend::TavriCore::TryInstance())
        client->SetMAXInfo(backend::MAXInfo(data.sdkKey, platform::MaxSdk::kSdkVersion, maxUnitIds), otherData);
}

void TavriMaxInfo::SetMaxInfo() {
    try {
        SendMaxInfo(GetMAXAdUnits());
    } catch (const std::exception& e) {
        engine::logError(std::string("SetMaxInfo error: ") + e.what());
    }
}

}  // namespace game
