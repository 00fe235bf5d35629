/*
 * Walks the folder of saved login records, sends each earlier day's record through the given
 * sender and deletes it once sent. Each file is read whole and parsed as one JSON object. A bad or
 * unsent file is passed over without stopping the loop, and the caller's ResendMemory limits
 * repeated reports. The result tells whether the folder could be listed, not whether a record was
 * sent.
 */
#include "backend/user/ReadLoginService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "backend/user/SaveLoginService.h"
#include "engine/storage/AtomicFile.h"
#include "engine/Log.h"

namespace backend {

namespace fs = std::filesystem;

namespace {
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

engine::Task<bool> ReadLoginService::ReadFile(std::string folder, LoginSender sender, engine::SystemTime utcNow,
                                             std::shared_ptr<ResendMemory> memory) {
    // Without the caller's memory, a record reported in this call can be reported again in the
    // next.
    if (!memory) memory = std::make_shared<ResendMemory>();
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) co_return false;
    std::vector<fs::path> files;
    fs::path today;
    try {
        today = fs::path(folder) / SaveLoginService::FileName(utcNow);
        // The paths are collected first, so the removals below do not disturb a running directory
        // iteration.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file(ec)) files.push_back(entry.path());
        // Names of the form yyyy-MM-dd sort by date, so the oldest record goes first.
        std::sort(files.begin(), files.end());
    } catch (const std::exception& e) {
        engine::logError(std::string("Write file error: ") + e.what());
        co_return false;
    }
    for (const auto& file : files) {
        const std::string path = file.string();
        if (file == today) {
            fs::remove(file, ec);
            continue;
        }
        std::string error;
        auto content = engine::AtomicFile::read(path, &error);
        if (!content) {
            if (memory->FirstReport(path)) engine::logError("Write file error: " + error + "; the record is skipped");
            continue;
        }
        if (blank(*content)) continue;
        // With exceptions off, malformed text yields a discarded value, which fails the object
        // test below.
        auto record = nlohmann::json::parse(*content, nullptr, false);
        if (!record.is_object()) {
            if (memory->FirstReport(path))
                engine::logWarning("Deserialize line failed in file " + path + ": not a login record");
            continue;
        }
        bool sent = false;
        try {
            auto sending = sender(*content);
            sent = co_await sending;
        } catch (const std::exception& e) {
            // A record the sender cannot use (a field of the wrong type or range) stays for good.
            if (memory->FirstReport(path))
                engine::logWarning("Login record in file " + path + " cannot be sent: " + e.what() + "; it is skipped");
            continue;
        }
        // An unsent record stays on disk for a later call.
        if (!sent) continue;
        std::error_code removeError;
        fs::remove(file, removeError);
    }
    co_return true;
}

}  // namespace backend
