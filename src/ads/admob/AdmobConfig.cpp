/*
 * Reads the tuning record from JSON and lays a newer record over an older one. Parse starts from
 * the defaults and overwrites only what the JSON holds; Merge then decides which older values
 * survive. EntryText brings both forms of an entry to text that Parse accepts.
 */
#include "ads/admob/AdmobConfig.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"

namespace game {

namespace {

// A missing key and an explicit null both leave the field's default untouched.
template <class T>
void read(const nlohmann::json& j, const char* key, T& field) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) engine::JsonNumber::getTo(*it, field, key);
}

// Here a missing key leaves the field without a value, which Merge needs to tell "not sent" from
// false.
template <class T>
void readOptional(const nlohmann::json& j, const char* key, std::optional<T>& field) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) field = it->get<T>();
}

}  // namespace

AdmobConfig AdmobConfig::Parse(const std::string& text) { return Parse(nlohmann::json::parse(text)); }

AdmobConfig AdmobConfig::Parse(const nlohmann::json& j) {
    if (!j.is_object()) throw std::invalid_argument("admobConfig is not a JSON object");
    AdmobConfig c;
    read(j, "canShowInterAppOpen", c.canShowInterAppOpen);
    read(j, "aoaLoadingDelay", c.aoaLoadingDelay);
    read(j, "enableShowRewardInter", c.enableShowRewardInter);
    read(j, "admobPriority", c.admobPriority);
    read(j, "delaySecondWaitMaxReward", c.delaySecondWaitMaxReward);
    read(j, "delaySecondWaitMaxInter", c.delaySecondWaitMaxInter);
    readOptional(j, "isAutoLoadRewardVideo", c.isAutoLoadRewardVideo);
    readOptional(j, "isAutoLoadInterstitial", c.isAutoLoadInterstitial);
    read(j, "retryDelay", c.retryDelay);
    read(j, "retryMaxReward", c.retryMaxReward);
    read(j, "retryMaxInter", c.retryMaxInter);
    read(j, "delayLoadAfterHiddenSeconds", c.delayLoadAfterHiddenSeconds);
    read(j, "timeoutLoadRewardSeconds", c.timeoutLoadRewardSeconds);
    read(j, "timeoutLoadInterSeconds", c.timeoutLoadInterSeconds);
    if (auto it = j.find("adUnitConfig"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw std::invalid_argument("adUnitConfig is not a JSON object");
        std::map<std::string, AdmobAdsRouterAdUnitConfig> units;
        for (auto u = it->begin(); u != it->end(); ++u) {
            AdmobAdsRouterAdUnitConfig unit;
            // A unit whose value is not an object is still listed, with the default loadFailMax of
            // 2.
            if (u->is_object()) read(*u, "loadFailMax", unit.loadFailMax);
            units[u.key()] = unit;
        }
        c.adUnitConfig = std::move(units);
    }
    return c;
}

AdmobConfig AdmobConfig::Merge(const std::optional<AdmobConfig>& current, const std::optional<AdmobConfig>& incoming) {
    if (!incoming) return current ? *current : AdmobConfig{};
    if (!current) return *incoming;
    // Parse has already turned missing plain keys into defaults, so these go back to the default
    // and not to the current value: a current retryMaxReward of 5 becomes 10 when the new entry
    // omits it.
    AdmobConfig out = *incoming;
    if (!incoming->isAutoLoadRewardVideo) out.isAutoLoadRewardVideo = current->isAutoLoadRewardVideo;
    if (!incoming->isAutoLoadInterstitial) out.isAutoLoadInterstitial = current->isAutoLoadInterstitial;
    // An incoming 0 or -3 becomes 1, while 4 stays 4.
    out.retryDelay = std::max(1, incoming->retryDelay);
    if (!incoming->adUnitConfig) out.adUnitConfig = current->adUnitConfig;
    return out;
}

// Dumping a JSON string would add quotes and escapes, and parsing that again would give a string
// instead of an object.
std::string AdmobConfig::EntryText(const nlohmann::json& entry) {
    return entry.is_string() ? entry.get<std::string>() : entry.dump();
}

}  // namespace game
