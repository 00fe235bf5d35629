#include "backend/net/DomainConfig.h"

#include <nlohmann/json.hpp>

namespace backend {

namespace {
template <class F>
void eachField(F&& f, auto& config) {
    f("game", config.game);
    f("tavriProd", config.tavriProd);
    f("tavriDev", config.tavriDev);
    f("sso", config.sso);
    f("ads", config.ads);
    f("tavriAnalytic", config.tavriAnalytic);
    f("tavriSessionTime", config.tavriSessionTime);
    f("storage", config.storage);
}
}  // namespace

bool DomainConfig::empty() const {
    bool allEmpty = true;
    eachField([&](const char*, const std::string& v) { allEmpty = allEmpty && v.empty(); }, *this);
    return allEmpty;
}

nlohmann::ordered_json DomainConfig::ToJsonObject() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    eachField([&](const char* key, const std::string& v) { j[key] = v; }, *this);
    return j;
}

DomainConfig DomainConfig::FromJsonObject(const nlohmann::ordered_json& object) {
    DomainConfig config;
    if (!object.is_object()) throw std::invalid_argument("domains is not an object");
    eachField([&](const char* key, std::string& v) {
        auto it = object.find(key);
        if (it != object.end() && !it->is_null()) v = it->template get<std::string>();
    }, config);
    return config;
}

}  // namespace backend
