#pragma once
#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <variant>

namespace backend {

// A loosely typed value of user properties and SDK reports: text, whole number, number or flag.
using AnyValue = std::variant<std::string, int64_t, double, bool>;
using AnyMap = std::map<std::string, AnyValue>;

class AnyValues {
public:
    // The value as text ("12", "0.5", "true", the text itself).
    static std::string ToText(const AnyValue& value);
    static nlohmann::ordered_json ToJson(const AnyValue& value);
    static nlohmann::ordered_json ToJson(const AnyMap& map);
    // Scalars keep their type; objects, arrays and null become their JSON text.
    static AnyValue FromJson(const nlohmann::ordered_json& json);
    static std::string MapToJsonText(const AnyMap& map);
};

}  // namespace backend
