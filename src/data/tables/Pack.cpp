/*
 * Converts a Pack to and from JSON, forgiving bad fields and refusing only a value that is not an
 * object. nlohmann finds these functions by overload lookup, so get<Pack>() and push_back of a
 * Pack in Packs run through them. Both to_json overloads share one writer.
 */
#include "data/tables/Pack.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"
#include "engine/Log.h"

namespace game {

namespace {

// A number beyond the field's range reads as the nearest bound.
int32_t clampedInt(const nlohmann::json& v) { return engine::JsonNumber::getSaturated<int32_t>(v, "a pack number"); }

// The bool branch has to stand before the integral one, because std::is_integral_v<bool> is true.
// A value of the wrong kind is skipped without a log line, and out keeps what it held.
template <class T>
void read(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) out = it->get<std::string>();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (it->is_number()) out = clampedInt(*it);
    } else {
        if (it->is_number()) out = engine::JsonNumber::getSaturated<T>(*it, key);
    }
}

// An element that is not a number becomes 0 instead of being skipped, so later entries keep their
// index: [5, "x", 7] gives 5, 0, 7.
void readInts(const nlohmann::json& j, const char* key, std::vector<int32_t>& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array()) return;
    out.clear();
    for (const auto& v : *it) out.push_back(v.is_number() ? clampedInt(v) : 0);
}

// The order of these assignments is the output order for ordered_json; plain nlohmann::json sorts
// its keys by name.
template <class Json>
void write(Json& j, const Pack& p) {
    j = Json::object();
    j["id"] = p.id;
    j["price"] = p.price;
    j["name"] = p.name;
    j["tagSale"] = p.tagSale;
    j["lifeTime"] = p.lifeTime;
    j["gem"] = p.gem;
    j["coin"] = p.coin;
    j["unlimitedHeartTime"] = p.unlimitedHeartTime;
    j["skin1"] = p.skin1;
    j["skin2"] = p.skin2;
    j["items"] = p.items;
    j["amounts"] = p.amounts;
}

}  // namespace

void from_json(const nlohmann::json& j, Pack& pack) {
    if (!j.is_object()) throw nlohmann::json::type_error::create(302, "a pack must be a JSON object", &j);
    // Filled apart from the caller's object, so an absent key gets Pack's default and not a
    // leftover value.
    Pack p;
    read(j, "id", p.id);
    read(j, "price", p.price);
    read(j, "name", p.name);
    read(j, "tagSale", p.tagSale);
    read(j, "lifeTime", p.lifeTime);
    read(j, "gem", p.gem);
    read(j, "coin", p.coin);
    read(j, "unlimitedHeartTime", p.unlimitedHeartTime);
    read(j, "skin1", p.skin1);
    read(j, "skin2", p.skin2);
    readInts(j, "items", p.items);
    readInts(j, "amounts", p.amounts);
    // The two lists are paired by index. Three items with two amounts keep the first two pairs; a
    // missing list counts as empty and empties the other.
    if (p.items.size() != p.amounts.size()) {
        engine::logWarning("Pack " + p.id + ": items and amounts differ in length; the extra entries are dropped");
        size_t n = std::min(p.items.size(), p.amounts.size());
        p.items.resize(n);
        p.amounts.resize(n);
    }
    pack = std::move(p);
}

void to_json(nlohmann::json& j, const Pack& pack) { write(j, pack); }
void to_json(nlohmann::ordered_json& j, const Pack& pack) { write(j, pack); }

}  // namespace game
