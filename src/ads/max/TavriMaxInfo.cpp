/*
 * Gathers the MAX set-up details and hands them to the backend client. SetMaxInfo is the guarded
 * entry: it takes the ad units from the backend settings and passes them to SendMaxInfo, which
 * adds the key, app ids and networks read from the JSON settings asset. Missing or malformed
 * settings give empty fields instead of stopping the report.
 */
#include "ads/max/TavriMaxInfo.h"

#include <nlohmann/json.hpp>

#include "backend/config/AppInfo.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"
#include "platform/max/MaxSdk.h"

namespace game {

namespace {

// A missing key and a value of another type both give an empty string, so one bad field does not
// lose the rest of the record.
std::string text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

TavriMaxInfo::ApplovinSettingData unreadableSettings(const std::string& why) {
    engine::logWarning("Failed to load SDK key from ApplovinSettingData.json: " + why);
    return {};
}

}  // namespace

TavriMaxInfo::ApplovinSettingData TavriMaxInfo::GetAppLovinSettingData() {
    auto asset = engine::Resources::get().loadText(kSettingAsset);
    // A missing or empty asset gives an empty record without a warning; only content that cannot
    // be used is logged.
    if (!asset || asset->empty()) return {};
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(*asset);
    } catch (const std::exception& e) {
        return unreadableSettings(e.what());
    }
    // Valid JSON can still be an array or a number. Without this check it would pass as a record
    // of empty fields with no warning.
    if (!j.is_object()) return unreadableSettings("not a JSON object");
    ApplovinSettingData data;
    data.sdkKey = text(j, "sdkKey");
    data.admobAndroidAppId = text(j, "admobAndroidAppId");
    data.admobIosAppId = text(j, "admobIosAppId");
    // Entries that are not objects are skipped. An entry whose androidVersion is the number 5 is
    // kept, with that version empty.
    if (auto it = j.find("networks"); it != j.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_object()) data.networks.push_back({text(n, "network"), text(n, "androidVersion"), text(n, "iosVersion")});
    return data;
}

std::vector<backend::MAXAdUnit> TavriMaxInfo::GetMAXAdUnits() {
    auto settings = backend::TavriInitialization::Settings();
    if (settings && !settings->androidMAXUnitIds.empty()) return settings->androidMAXUnitIds;
    return {};
}

void TavriMaxInfo::SendMaxInfo(const std::vector<backend::MAXAdUnit>& maxUnitIds) {
    auto data = GetAppLovinSettingData();
    nlohmann::ordered_json networks = nlohmann::ordered_json::array();
    for (const auto& n : data.networks)
        networks.push_back({{"network", n.network}, {"androidVersion", n.androidVersion}, {"iosVersion", n.iosVersion}});
    // The network list travels as JSON text inside one map value, and is "[]" when there are no
    // networks.
    backend::AnyMap otherData{{"networks", networks.dump()},
                              {"pluginVersion", std::string(pluginVersion)},
                              {"admobAndroidAppId", data.admobAndroidAppId},
                              {"admobIosAppId", data.admobIosAppId}};
    // Without a client instance nothing is sent, and the call is not repeated here.
    if (auto* client = backend::TavriCore::TryInstance())
        client->SetMAXInfo(backend::MAXInfo(data.sdkKey, platform::MaxSdk::kSdkVersion, maxUnitIds), otherData);
}

void TavriMaxInfo::SetMaxInfo() {
    // Exceptions from reading the units or sending them end here as a log entry, so they do not
    // reach the caller.
    try {
        SendMaxInfo(GetMAXAdUnits());
    } catch (const std::exception& e) {
        engine::logError(std::string("SetMaxInfo error: ") + e.what());
    }
}

}  // namespace game
