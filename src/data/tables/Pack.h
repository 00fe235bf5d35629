#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// The reward record every reward source and offer grants.
struct Pack {
    std::string id;
    float price = 0;
    std::string name;
    float tagSale = 0;
    float lifeTime = 0;
    int32_t gem = 0;
    int32_t coin = 0;
    int32_t unlimitedHeartTime = 0;
    bool skin1 = false;
    bool skin2 = false;
    std::vector<int32_t> items;    // booster ids
    std::vector<int32_t> amounts;  // parallel to items

    bool operator==(const Pack&) const = default;
};

// Reads a pack from a JSON object: missing or mistyped keys keep their defaults, and booster
// lists of unequal length are cut to the shorter one. Throws nlohmann::json::exception when
// the value is not an object.
void from_json(const nlohmann::json& j, Pack& pack);
// Writes the keys in field order.
void to_json(nlohmann::json& j, const Pack& pack);
void to_json(nlohmann::ordered_json& j, const Pack& pack);

}  // namespace game
