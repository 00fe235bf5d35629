#include "ads/max/MaxConfig.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace game {

namespace {

int readInt(const nlohmann::json& j, const char* key, int fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw std::runtime_error(std::string(key) + " is out of range");
    return static_cast<int>(v);
}

float readFloat(const nlohmann::json& j, const char* key, float fallback) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return fallback;
    if (!it->is_number()) throw std::runtime_error(std::string(key) + " is not a number");
    double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw std::runtime_error(std::string(key) + " is out of range");
    return static_cast<float>(v);
}

std::optional<bool> readFlag(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_boolean()) throw std::runtime_error(std::string(key) + " is not a flag");
    return it->get<bool>();
}

}  // namespace

MaxConfig MaxConfig::Parse(const nlohmann::json& value) {
    if (value.is_string()) return Parse(value.get<std::string>());
    if (!value.is_object()) throw std::runtime_error("maxConfig is not a JSON object");
    MaxConfig c;
    if (auto it = value.find("adUnitConfig"); it != value.end() && !it->is_null()) {
        if (!it->is_object()) throw std::runtime_error("adUnitConfig is not an object");
        for (const auto& [unit, entry] : it->items()) {
            if (!entry.is_object()) throw std::runtime_error("adUnitConfig of " + unit + " is not an object");
            c.adUnitConfig[unit] = MaxAdUnitConfig{readInt(entry, "loadFailMax", 2)};
        }
    }
    int mode = readInt(value, "selectIdMode", 0);
    if (mode < 0 || mode > 2) throw std::runtime_error("selectIdMode is not a selection mode");
    c.selectIdMode = static_cast<MaxAdSelectionMode>(mode);
    c.retryDelay = readInt(value, "retryDelay", c.retryDelay);
    c.retryMaxReward = readInt(value, "retryMaxReward", c.retryMaxReward);
    c.retryMaxInter = readInt(value, "retryMaxInter", c.retryMaxInter);
    c.delayTimeoutSecond = readFloat(value, "delayTimeoutSecond", c.delayTimeoutSecond);
    c.isAutoLoadRewardVideo = readFlag(value, "isAutoLoadRewardVideo");
    c.isAutoLoadInterstitial = readFlag(value, "isAutoLoadInterstitial");
    c.delayLoadAfterHiddenSeconds = readInt(value, "delayLoadAfterHiddenSeconds", 0);
    c.timeoutLoadRewardSeconds = readInt(value, "timeoutLoadRewardSeconds", 0);
    c.timeoutLoadInterSeconds = readInt(value, "timeoutLoadInterSeconds", 0);
    return c;
}

MaxConfig MaxConfig::Parse(const std::string& text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("maxConfig is not JSON");
    if (j.is_string()) throw std::runtime_error("maxConfig is a text inside a text");
    return Parse(j);
}

}  // namespace game
