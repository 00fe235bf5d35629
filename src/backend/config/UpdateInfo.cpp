#include "backend/config/UpdateInfo.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/util/JsonNumber.h"

namespace backend {

std::string UpdateInfo::ToJson() const {
    return nlohmann::ordered_json{{"forceUpdate", forceUpdate}, {"version", version}, {"message", message}, {"link", link}}.dump();
}

UpdateInfo UpdateInfo::FromJsonText(const std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("UpdateInfo: not a JSON object");
    UpdateInfo info;
    auto read = [&j](const char* key, auto& out) {
        if (auto it = j.find(key); it != j.end() && !it->is_null()) engine::JsonNumber::getTo(*it, out, key);
    };
    read("forceUpdate", info.forceUpdate);
    read("version", info.version);
    read("message", info.message);
    read("link", info.link);
    return info;
}

std::string GetUpdateAppRequest::ToJson() const {
    return nlohmann::ordered_json{{"appId", appId}, {"os", os}, {"version", version}, {"lang", lang}, {"sdkVersion", sdkVersion}}.dump();
}

}  // namespace backend
