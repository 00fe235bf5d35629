#include "backend/config/AppInfo.h"

#include <nlohmann/json.hpp>

#include "backend/Utils.h"

namespace backend {

namespace {
using Json = nlohmann::ordered_json;

template <class Unit>
Json unitsJson(const std::vector<Unit>& units) {
    auto array = Json::array();
    for (const auto& u : units) array.push_back(Json{{"adName", u.adName}, {"adUnitId", u.adUnitId}, {"adFormat", u.adFormat}});
    return array;
}

Json adjustJson(const AdjustInfo& i) { return {{"appTokenKey", i.appTokenKey}, {"environment", i.environment}, {"sdkVersion", i.sdkVersion}}; }
Json facebookJson(const FacebookInfo& i) { return {{"appId", i.appId}, {"clientToken", i.clientToken}}; }
Json admobJson(const AdmobInfo& i) { return {{"admobAppId", i.admobAppId}, {"adUnits", unitsJson(i.adUnits)}}; }
Json ironSourceJson(const IronSourceInfo& i) { return {{"sdkVersion", i.sdkVersion}}; }
Json maxJson(const MAXInfo& i) { return {{"sdkKey", i.sdkKey}, {"sdkVersion", i.sdkVersion}, {"adUnits", unitsJson(i.adUnits)}}; }
}  // namespace

AdjustInfo::AdjustInfo(const std::string& key, std::string env, const std::string& version)
    : appTokenKey(Utils::Trim(key)), environment(std::move(env)), sdkVersion(Utils::Trim(version)) {}

AdmobInfo::AdmobInfo(const std::string& appId, std::vector<AdmobAdUnit> units) : admobAppId(Utils::Trim(appId)), adUnits(std::move(units)) {}

MAXInfo::MAXInfo(const std::string& key, const std::string& version, std::vector<MAXAdUnit> units)
    : sdkKey(Utils::Trim(key)), sdkVersion(Utils::Trim(version)), adUnits(std::move(units)) {}

bool MAXInfo::ParseFormat(const std::string& text, MAXAdFormat& format) {
    static const std::pair<const char*, MAXAdFormat> kNames[] = {
        {"Banner", MAXAdFormat::Banner}, {"Interstitial", MAXAdFormat::Interstitial}, {"MREC", MAXAdFormat::MREC},
        {"Native", MAXAdFormat::Native}, {"Rewarded", MAXAdFormat::Rewarded}, {"CollapsibleBanner", MAXAdFormat::CollapsibleBanner},
        {"AppOpen", MAXAdFormat::AppOpen}};
    for (const auto& [name, value] : kNames)
        if (text == name || text == std::to_string(static_cast<int>(value))) {
            format = value;
            return true;
        }
    return false;
}

std::string AdjustInfo::ToJson() const { return adjustJson(*this).dump(); }
std::string FacebookInfo::ToJson() const { return facebookJson(*this).dump(); }
std::string AdmobInfo::ToJson() const { return admobJson(*this).dump(); }
std::string IronSourceInfo::ToJson() const { return ironSourceJson(*this).dump(); }
std::string MAXInfo::ToJson() const { return maxJson(*this).dump(); }

std::string AppInfo::ToJson() const {
    Json j{{"adjustInfo", adjustJson(adjustInfo)}, {"ironSourceInfo", ironSourceJson(ironSourceInfo)}, {"maxInfo", maxJson(maxInfo)},
           {"admobInfo", admobJson(admobInfo)}, {"facebookInfo", facebookJson(facebookInfo)}};
    return j.dump();
}

}  // namespace backend
