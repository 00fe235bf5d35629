/*
 * Reads the Google Mobile Ads settings from a JSON resource and reports them, with the Android ad
 * units from the backend settings, to the backend client. SetAdmobInfo drives the flow: it
 * collects the units, has GetGoogleMobileAdsInfoFromResources parse the resource, then hands both
 * over. Exceptions are logged here rather than passed to the caller, and missing values travel on
 * as empty strings or an empty unit list.
 */
#include "ads/admob/TavriAdmobInfo.h"

#include <nlohmann/json.hpp>

#include "backend/config/AppInfo.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace game {

namespace {

// A value that is not a string counts as absent, so a version written as the number 5 gives
// nullopt instead of throwing.
std::optional<std::string> text(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

TavriAdmobInfo::GoogleMobileAdsInfo unreadableInfo(const std::string& why) {
    engine::logError("Failed to load Google Mobile Ads setting data from googleMobileAds.json: " + why);
    return {};
}

}  // namespace

TavriAdmobInfo::GoogleMobileAdsInfo TavriAdmobInfo::GetGoogleMobileAdsInfoFromResources() {
    engine::log("GetGoogleMobileAdsInfoFromResources");
    nlohmann::json j;
    try {
        auto asset = engine::Resources::get().loadText(kResource);
        // A missing or empty resource gives blank info without an error line; only a failed load
        // or parse goes through unreadableInfo.
        if (!asset || asset->empty()) return {};
        j = nlohmann::json::parse(*asset);
    } catch (const std::exception& e) {
        return unreadableInfo(e.what());
    }
    // Valid JSON such as [] gets past the parser, so the object check is separate from the catch
    // above.
    if (!j.is_object()) return unreadableInfo("not a JSON object");
    GoogleMobileAdsInfo info;
    info.androidAppId = text(j, "androidAppId").value_or("");
    info.iosAppId = text(j, "iosAppId").value_or("");
    info.pluginVersion = text(j, "pluginVersion");
    info.androidSdkVersion = text(j, "androidSdkVersion");
    info.iosSdkVersion = text(j, "iosSdkVersion");
    engine::log("Admob AdkVersion: " + info.pluginVersion.value_or(""));
    return info;
}

void TavriAdmobInfo::SetAdmobInfo() {
    try {
        auto settings = backend::TavriInitialization::Settings();
        std::vector<backend::AdmobAdUnit> units;
        if (settings && !settings->androidAdmobUnitIds.empty()) units = settings->androidAdmobUnitIds;
        auto info = GetGoogleMobileAdsInfoFromResources();
        // Two plugin versions are sent: the constant kPluginVersion goes in this map, while the
        // one read from the resource is the second argument of the call below.
        backend::AnyMap extra{{"pluginVersion", std::string(kPluginVersion)},
                              {"androidSdkVersion", info.androidSdkVersion.value_or("")},
                              {"iosSdkVersion", info.iosSdkVersion.value_or("")}};
        // Without a client the report is dropped, and nothing here tries again.
        if (auto* client = backend::TavriCore::TryInstance())
            client->SetAdmobInfo(backend::AdmobInfo(info.androidAppId, units), info.pluginVersion.value_or(""), extra);
    } catch (const std::exception& e) {
        engine::logError(std::string("SetAdmobInfo error: ") + e.what());
    }
}

}  // namespace game
