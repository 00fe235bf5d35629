#pragma once
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace game {

// How the multiple-unit controller picks the unit to load.
enum class MaxAdSelectionMode { Price = 0, RoundRobin = 1, HighFloor = 2 };

struct MaxAdUnitConfig {
    int loadFailMax = 2;  // failures after which a unit is dropped
};

// The MAX tuning record ("maxConfig" of the backend configuration); a missing key keeps its default.
struct MaxConfig {
    std::map<std::string, MaxAdUnitConfig> adUnitConfig;
    MaxAdSelectionMode selectIdMode = MaxAdSelectionMode::Price;
    int retryDelay = 5;
    int retryMaxReward = 10;
    int retryMaxInter = 10;
    float delayTimeoutSecond = 5;
    std::optional<bool> isAutoLoadRewardVideo;
    std::optional<bool> isAutoLoadInterstitial;
    int delayLoadAfterHiddenSeconds = 0;
    int timeoutLoadRewardSeconds = 0;
    int timeoutLoadInterSeconds = 0;

    // From a JSON object, or a JSON text holding one; throws std::runtime_error on anything else
    // (a wrong type or an out-of-range number included).
    static MaxConfig Parse(const nlohmann::json& value);
    static MaxConfig Parse(const std::string& text);
};

}  // namespace game
