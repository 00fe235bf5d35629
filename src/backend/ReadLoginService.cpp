/*
 * Sends stored login records again, one file at a time in name order, and deletes each one the
 * sender accepts. Today's file is found by the name SaveLoginService would give it. A folder or
 * file that cannot be read ends the pass with false.
 */
#include "backend/ReadLoginService.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "backend/SaveLoginService.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace backend {

namespace fs = std::filesystem;

namespace {
bool blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

engine::Task<bool> ReadLoginService::ReadFile(std::string folder, LoginSender sender, engine::SystemTime utcNow) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) co_return false;
    std::vector<fs::path> files;
    fs::path today;
    try {
        // Built from the same folder text as the iterator's paths, so the comparison below can
        // match.
        today = fs::path(folder) / SaveLoginService::FileName(utcNow);
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } catch (const std::exception& e) {
        engine::logError(std::string("Write file error: ") + e.what());
        co_return false;
    }
    for (const auto& file : files) {
        std::string content;
        try {
            if (file == today) {
                fs::remove(file);
                continue;
            }
            std::string error;
            auto text = engine::AtomicFile::read(file.string(), &error);
            if (!text) throw std::runtime_error(error);
            content = std::move(*text);
        } catch (const std::exception& e) {
            engine::logError(std::string("Write file error: ") + e.what());
            co_return false;
        }
        if (blank(content)) continue;
        // With exceptions turned off, bad JSON gives a discarded value, which is not an object and
        // is caught by the next test.
        auto record = nlohmann::json::parse(content, nullptr, false);
        if (!record.is_object()) {
            engine::logWarning("Deserialize line failed in file " + file.string() + ": not a login record");
            continue;
        }
        auto sending = sender(content);
        bool sent = co_await sending;
        // A refused record stays on disk, and the next file is still tried.
        if (!sent) continue;
        std::error_code removeError;
        fs::remove(file, removeError);
    }
    // True means the folder was gone through, not that every record was sent.
    co_return true;
}

}  // namespace backend
