#include "backend/config/TavriSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace backend {

namespace {
using Json = nlohmann::ordered_json;

template <class T>
void read(const Json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) engine::JsonNumber::getTo(*it, out, key);
}

template <class Unit>
std::vector<Unit> readUnits(const Json& j, const char* key) {
    std::vector<Unit> out;
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return out;
    for (const auto& e : *it) {
        Unit u;
        read(e, "adName", u.adName);
        read(e, "adUnitId", u.adUnitId);
        read(e, "adFormat", u.adFormat);
        out.push_back(std::move(u));
    }
    return out;
}

template <class Unit>
void index(const std::vector<Unit>& list, std::map<std::string, Unit>& map) {
    map.clear();
    for (const auto& u : list) map[u.adName] = u;
}

// An interval or time-out: a number beyond int's range reads as int's bound, clamped later.
void readWhole(const Json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = engine::JsonNumber::getSaturated<int>(*it, key);
}
}  // namespace

DomainConfig TavriSettings::DefaultDomains() {
    DomainConfig d;
    d.sso = "https://sso.tavri-backend.invalid";
    d.tavriProd = "https://api.tavri-backend.invalid";
    d.tavriDev = "https://dev.tavri-backend.invalid";
    d.game = "https://game.tavri-backend.invalid";
    d.ads = "https://ads.tavri-backend.invalid";
    d.tavriAnalytic = "https://log.tavri-analytics.invalid";
    d.tavriSessionTime = "https://session.tavri-backend.invalid";
    d.storage = "https://storage.tavri-backend.invalid";
    return d;
}

std::optional<TavriSettings> TavriSettings::LoadSettings() {
    auto text = engine::Resources::get().loadText(kAssetPath);
    if (!text) return std::nullopt;
    return LoadFromText(*text, kAssetPath);
}

std::optional<TavriSettings> TavriSettings::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::logError("Tavri settings file cannot be read: " + path);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return LoadFromText(ss.str(), path);
}

std::optional<TavriSettings> TavriSettings::LoadFromText(const std::string& text, const std::string& source) {
    auto refuse = [&](const std::string& why) -> std::optional<TavriSettings> {
        engine::logError("Tavri settings cannot be read from " + source + ": " + why);
        return std::nullopt;
    };
    const auto j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return refuse("not JSON");
    if (!j.is_object()) return refuse("not a JSON object");
    try {
        TavriSettings s;
        read(j, "autoInit", s.autoInit);
        read(j, "appId", s.appId);
        read(j, "logRuntime", s.logRuntime);
        readWhole(j, "requestTimeOut", s.requestTimeOut);
        readWhole(j, "backgroundInterval", s.backgroundInterval);
        readWhole(j, "backgroundIntervalMax", s.backgroundIntervalMax);
        read(j, "isMaxEnable", s.isMaxEnable);
        s.androidMAXUnitIds = readUnits<MAXAdUnit>(j, "androidMAXUnitIds");
        s.iosMAXUnitIds = readUnits<MAXAdUnit>(j, "iosMAXUnitIds");
        read(j, "isAdmobEnable", s.isAdmobEnable);
        s.androidAdmobUnitIds = readUnits<AdmobAdUnit>(j, "androidAdmobUnitIds");
        s.iosAdmobUnitIds = readUnits<AdmobAdUnit>(j, "iosAdmobUnitIds");
        read(j, "firebaseSDKVersion", s.firebaseSDKVersion);
        if (auto it = j.find("domains"); it != j.end() && !it->is_null()) {
            auto given = DomainConfig::FromJsonObject(*it);
            s.domains = DefaultDomains();
            auto keep = [](std::string& v, const std::string& g) { if (!g.empty()) v = g; };
            keep(s.domains.sso, given.sso);
            keep(s.domains.tavriProd, given.tavriProd);
            keep(s.domains.tavriDev, given.tavriDev);
            keep(s.domains.game, given.game);
            keep(s.domains.ads, given.ads);
            keep(s.domains.tavriAnalytic, given.tavriAnalytic);
            keep(s.domains.tavriSessionTime, given.tavriSessionTime);
            keep(s.domains.storage, given.storage);
        }
        read(j, "configDomain", s.configDomain);
        read(j, "geoLocationUrl", s.geoLocationUrl);
        read(j, "keyhash", s.keyhash);
        s.LoadDict();
        return s;
    } catch (const std::exception& e) {
        return refuse(e.what());
    }
}

void TavriSettings::LoadDict() {
    index(androidMAXUnitIds, dictAndroidMaxUnitIds);
    index(iosMAXUnitIds, dictIOSMaxUnitIds);
    index(androidAdmobUnitIds, dictAndroidAdmobUnitIds);
    index(iosAdmobUnitIds, dictIOSAdmobUnitIds);
}

std::optional<MAXAdUnit> TavriSettings::GetMAXAdUnit(const std::string& name) const {
    if (auto it = dictAndroidMaxUnitIds.find(name); it != dictAndroidMaxUnitIds.end()) return it->second;
    engine::logError("Not found MaxAdUnit with name: '" + name + "'");
    return std::nullopt;
}

std::optional<AdmobAdUnit> TavriSettings::GetAdmobAdUnit(const std::string& name) const {
    if (auto it = dictAndroidAdmobUnitIds.find(name); it != dictAndroidAdmobUnitIds.end()) return it->second;
    engine::logError("Not found AdmobAdUnit with name: '" + name + "'");
    return std::nullopt;
}

}  // namespace backend
