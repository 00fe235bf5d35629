/*
 * Finds packs by a linear search on the id and converts the container to and from JSON text,
 * strict about its outer shape but leaving each entry's fields to Pack's from_json.
 */
#include "data/tables/Packs.h"

#include <nlohmann/json.hpp>

namespace game {

// The result points into packs, so adding or removing entries can invalidate it.
const Pack* Packs::GetPackById(const std::string& id) const {
    for (const auto& p : packs)
        if (p.id == id) return &p;
    return nullptr;
}

// An unknown id gives 0, the same as a pack priced at 0.
float Packs::GetPackPrice(const std::string& id) const {
    const Pack* p = GetPackById(id);
    return p ? p->price : 0;
}

float Packs::GetPackLifeTime(const std::string& id) const {
    const Pack* p = GetPackById(id);
    return p ? p->lifeTime : 0;
}

std::optional<Packs> Packs::Parse(const std::string& text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<Packs> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) return fail("not JSON");
    if (!doc.is_object()) return fail("not a JSON object");
    Packs out;
    // An object without "packs" is a valid, empty table and not an error.
    auto it = doc.find("packs");
    if (it == doc.end() || it->is_null()) return out;
    if (!it->is_array()) return fail("\"packs\" is not an array");
    for (const auto& entry : *it) {
        if (!entry.is_object()) return fail("an entry of \"packs\" is not an object");
        out.packs.push_back(entry.get<Pack>());
    }
    return out;
}

std::string Packs::ToJson() const {
    nlohmann::ordered_json j;
    // Without this explicit array an empty container would be written as null.
    j["packs"] = nlohmann::ordered_json::array();
    for (const auto& p : packs) j["packs"].push_back(p);
    return j.dump();
}

}  // namespace game
