#include "backend/config/ConfigResponse.h"

#include <nlohmann/json.hpp>

#include "engine/util/JsonNumber.h"

namespace backend {

namespace {
template <class T>
void read(const nlohmann::ordered_json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) engine::JsonNumber::getTo(*it, out, key);
}

// An interval or time-out: a number beyond int's range reads as int's bound, clamped later.
void readWhole(const nlohmann::ordered_json& j, const char* key, int& out) {
    auto it = j.find(key);
    if (it != j.end() && !it->is_null()) out = engine::JsonNumber::getSaturated<int>(*it, key);
}
}  // namespace

std::string ConfigResponse::ToJson() const {
    nlohmann::ordered_json j;
    j["environment"] = static_cast<int>(environment);
    j["data"] = data ? nlohmann::ordered_json(*data) : nlohmann::ordered_json(nullptr);
    j["enableLogError"] = enableLogError;
    j["domains"] = domains.ToJsonObject();
    j["keyhashValid"] = keyhashValid;
    j["backgroundInterval"] = backgroundInterval;
    j["backgroundIntervalMax"] = backgroundIntervalMax;
    return j.dump();
}

ConfigResponse ConfigResponse::FromJsonText(const std::string& text) {
    auto j = nlohmann::ordered_json::parse(text);
    if (!j.is_object()) throw std::invalid_argument("not a JSON object");
    ConfigResponse r;
    int env = 0;
    read(j, "environment", env);
    r.environment = static_cast<Environment>(env);
    if (auto it = j.find("data"); it != j.end() && !it->is_null()) r.data = it->get<std::string>();
    read(j, "enableLogError", r.enableLogError);
    if (auto it = j.find("domains"); it != j.end() && !it->is_null()) r.domains = DomainConfig::FromJsonObject(*it);
    read(j, "keyhashValid", r.keyhashValid);
    readWhole(j, "backgroundInterval", r.backgroundInterval);
    readWhole(j, "backgroundIntervalMax", r.backgroundIntervalMax);
    return r;
}

}  // namespace backend
