#pragma once
#include <optional>
#include <string>

#include "backend/net/DomainConfig.h"
#include "backend/net/DomainHelper.h"

namespace backend {

// The backend's configuration answer (JSON keyed by field name).
struct ConfigResponse {
    Environment environment = Environment::Production;
    std::optional<std::string> data;  // remote-configuration JSON text
    bool enableLogError = false;
    DomainConfig domains;
    bool keyhashValid = true;
    int backgroundInterval = 2000;
    int backgroundIntervalMax = 5000;

    ConfigResponse Clone() const { return *this; }
    std::string ToJson() const;
    // Throws when the text is not a JSON object or a field has the wrong kind.
    static ConfigResponse FromJsonText(const std::string& text);
};

}  // namespace backend
