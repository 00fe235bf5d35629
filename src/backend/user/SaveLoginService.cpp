/*
 * Stores a failed login record in a file named after the UTC day, provided it names the
 * application, device and version. Validation comes first, so an invalid record creates neither
 * folder nor file. Failures are logged and returned as false instead of thrown.
 */
#include "backend/user/SaveLoginService.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "backend/analytics/WriteFileService.h"
#include "engine/Log.h"

namespace backend {

namespace fs = std::filesystem;

namespace {
std::string trimmed(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}
// True for a string that still has characters after trimming; "  " or a number fails.
bool nonEmptyText(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() && !trimmed(it->get<std::string>()).empty();
}
}  // namespace

std::string SaveLoginService::FileName(engine::SystemTime utc) {
    auto d = engine::DateTime::fromTime(utc);
    char buf[32];
    // Zero padding keeps the names sortable as text: 5 March 2024 gives "2024-03-05.jsonl".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d.jsonl", d.year, d.month, d.day);
    return buf;
}

bool SaveLoginService::IsValidRecord(const std::string& recordJson) {
    // Malformed text gives a discarded value instead of an exception, so is_object is false and
    // the record is refused.
    auto j = nlohmann::json::parse(recordJson, nullptr, false);
    return j.is_object() && nonEmptyText(j, "appId") && nonEmptyText(j, "deviceId") && nonEmptyText(j, "version");
}

bool SaveLoginService::WriteFileSync(const std::string& folder, const std::string& recordJson, engine::SystemTime utcNow) {
    if (!IsValidRecord(recordJson)) return false;
    try {
        fs::create_directories(folder);
        auto path = fs::path(folder) / FileName(utcNow);
        // The day's first record wins: a later one is not written, yet the call still reports
        // success.
        if (fs::exists(path)) return true;
        std::string error;
        if (!WriteFileService::AppendLocked(path.string(), recordJson, error)) {
            engine::logError("Write file Login error: " + error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        engine::logError(std::string("Write file Login error: ") + e.what());
        return false;
    }
}

}  // namespace backend
