/*
 * Converts loosely typed values to text and JSON and back, choosing by the type the variant or the
 * JSON node holds.
 */
#include "backend/user/AnyValue.h"

#include <nlohmann/json.hpp>

#include "backend/analytics/Parameter.h"
#include "engine/util/JsonNumber.h"

namespace backend {

std::string AnyValues::ToText(const AnyValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        std::string operator()(int64_t n) const { return std::to_string(n); }
        std::string operator()(double d) const { return Parameter::FormatDouble(d, '.'); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json AnyValues::ToJson(const AnyValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

nlohmann::ordered_json AnyValues::ToJson(const AnyMap& map) {
    auto j = nlohmann::ordered_json::object();
    // AnyMap is a sorted std::map, so the keys come out in alphabetical order whatever the order
    // of insertion.
    for (const auto& [key, value] : map) j[key] = ToJson(value);
    return j;
}

AnyValue AnyValues::FromJson(const nlohmann::ordered_json& json) {
    if (json.is_string()) return json.get<std::string>();
    if (json.is_boolean()) return json.get<bool>();
    // A whole number for which tryGet gives no int64_t falls through to the next test and is kept
    // as a double. A value such as 2.0 is a JSON float, so it skips this line.
    if (auto whole = json.is_number_integer() ? engine::JsonNumber::tryGet<int64_t>(json) : std::nullopt) return *whole;
    if (json.is_number()) return json.get<double>();
    return json.dump();
}

std::string AnyValues::MapToJsonText(const AnyMap& map) { return ToJson(map).dump(); }

}  // namespace backend
