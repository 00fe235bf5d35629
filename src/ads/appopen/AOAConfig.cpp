/*
 * Turns the app-open gate's JSON text into an AOAConfig, or into nothing if it cannot be used.
 */
#include "ads/appopen/AOAConfig.h"

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"

namespace game {

std::optional<AOAConfig> AOAConfig::Parse(const std::string& text) {
    // With exceptions off, bad syntax yields a discarded value instead of a throw.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    AOAConfig c;
    try {
        // A null value counts as missing; a wrong type, such as 1 here, throws and rejects the
        // whole config.
        if (auto it = j.find("canShowAOA"); it != j.end() && !it->is_null()) c.canShowAOA = it->get<bool>();
        if (auto it = j.find("chapter"); it != j.end() && !it->is_null()) c.chapter = engine::JsonNumber::get<int>(*it, "chapter");
        if (auto it = j.find("level"); it != j.end() && !it->is_null()) c.level = engine::JsonNumber::get<int>(*it, "level");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return c;
}

}  // namespace game
