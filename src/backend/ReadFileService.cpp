/*
 * Sends the events of stored files again, one file per call of the sender, in the order of the
 * file names. A file is deleted once the sender answers true, or unread when the time in its name
 * is past the limit; a refused file stays for a later pass. A bad line costs only that line, but a
 * file that cannot be read ends the pass.
 */
#include "backend/ReadFileService.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "backend/EventItemFormatter.h"
#include "engine/Log.h"

namespace backend {

namespace fs = std::filesystem;

namespace {
// Does not check the length, so the caller must know that from + count lies within the text.
bool digitsAt(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
int numberAt(const std::string& s, size_t from, size_t count) { return std::stoi(s.substr(from, count)); }
bool blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}
std::vector<fs::path> listFiles(const std::string& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory order is unspecified; names that start with the time sort from oldest to newest.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

std::optional<engine::SystemTime> ReadFileService::ParseFileTime(const std::string& s) {
    // Eight date digits, six time digits and three for milliseconds, plus two underscores, make 19
    // characters: 20240131_235959_007.
    if (s.size() != 19 || s[8] != '_' || s[15] != '_') return std::nullopt;
    if (!digitsAt(s, 0, 8) || !digitsAt(s, 9, 6) || !digitsAt(s, 16, 3)) return std::nullopt;
    engine::DateTime d;
    d.year = numberAt(s, 0, 4);
    d.month = numberAt(s, 4, 2);
    d.day = numberAt(s, 6, 2);
    d.hour = numberAt(s, 9, 2);
    d.minute = numberAt(s, 11, 2);
    d.second = numberAt(s, 13, 2);
    d.millisecond = numberAt(s, 16, 3);
    using namespace std::chrono;
    year_month_day ymd{year(d.year), month(static_cast<unsigned>(d.month)), day(static_cast<unsigned>(d.day))};
    // Digits alone do not make a date: 20230229 passes the checks above and is refused here,
    // before the conversion.
    if (d.year < 1 || !ymd.ok() || d.hour > 23 || d.minute > 59 || d.second > 59) return std::nullopt;
    return d.toTime();
}

std::vector<EventItem> ReadFileService::ReadEvents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::vector<EventItem> events;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a CRLF line still carries its CR.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (blank(line)) continue;
        try {
            auto item = EventItemFormatter::FromJsonLine(line);
            if (item) events.push_back(std::move(*item));
            else engine::logWarning("Not DeserializeObject");
        } catch (const std::exception& e) {
            engine::logWarning("Deserialize line failed in file " + path + ": " + e.what());
        }
    }
    // getline also stops on a read error. Without this check a partly read file would be sent and
    // then deleted.
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return events;
}

engine::Task<void> ReadFileService::ReadFiles(std::string folder, PageSender sender, int limitDays, engine::SystemTime utcNow) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        engine::logWarning("Folder not found: " + folder);
        co_return;
    }
    const auto limit = std::chrono::hours(24) * limitDays;
    std::vector<fs::path> files;
    try {
        files = listFiles(folder);
    } catch (const std::exception& e) {
        engine::logError(std::string("Read file error: ") + e.what());
        co_return;
    }
    for (const auto& file : files) {
        std::vector<EventItem> events;
        try {
            auto stamp = ParseFileTime(file.stem().string());
            // A name without a valid time does not expire. With a limit of 7 days, a file exactly
            // 168 hours old is still sent.
            if (stamp && utcNow - *stamp > limit) {
                fs::remove(file);
                continue;
            }
            events = ReadEvents(file.string());
        } catch (const std::exception& e) {
            engine::logError(std::string("Read file error: ") + e.what());
            co_return;
        }
        if (events.empty()) continue;
        auto sending = sender(std::move(events));
        bool sent = co_await sending;
        if (!sent) continue;
        std::error_code removeError;
        // remove also returns false when the file is already gone, which is not an error; only a
        // set error code is logged.
        if (!fs::remove(file, removeError) && removeError)
            engine::logError("Failed to delete file " + file.string() + ": " + removeError.message());
    }
}

}  // namespace backend
