#include "backend/config/GeoInfo.h"

#include <nlohmann/json.hpp>

namespace backend {

GeoInfo GeoInfo::FromJsonText(const std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    GeoInfo info;
    if (auto it = j.find("country"); it != j.end() && !it->is_null()) info.country = it->get<std::string>();
    return info;
}

}  // namespace backend
