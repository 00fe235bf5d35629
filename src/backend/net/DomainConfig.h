#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace backend {

// Base addresses by role, as the configuration answer carries them.
struct DomainConfig {
    std::string game, tavriProd, tavriDev, sso, ads, tavriAnalytic, tavriSessionTime, storage;

    bool empty() const;
    nlohmann::ordered_json ToJsonObject() const;
    // Missing keys stay empty; a value that is not text throws.
    static DomainConfig FromJsonObject(const nlohmann::ordered_json& object);
};

}  // namespace backend
