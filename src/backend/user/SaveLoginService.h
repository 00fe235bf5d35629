#pragma once
#include <string>

#include "engine/Clock.h"

namespace backend {

// Keeps the first failed login record of each UTC day as "LoginData/yyyy-MM-dd.jsonl".
class SaveLoginService {
public:
    // recordJson: the login record as a JSON object keyed by field name.
    static bool WriteFileSync(const std::string& folder, const std::string& recordJson, engine::SystemTime utcNow);
    static std::string FileName(engine::SystemTime utc);  // "yyyy-MM-dd.jsonl"
    // appId, deviceId and version present and non-empty.
    static bool IsValidRecord(const std::string& recordJson);
};

}  // namespace backend
