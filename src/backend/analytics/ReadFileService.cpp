/*
 * Reads spilled events back from a folder and passes them to a sender, one file at a time.
 * ReadFiles deletes files whose names carry a time before the limit and removes the others once
 * the sender reports success. ResendMemory carries over from pass to pass what was already
 * reported or given up, keyed by path and file version, so a changed file is looked at afresh.
 */
#include "backend/analytics/ReadFileService.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "backend/analytics/EventItemFormatter.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace backend {

namespace fs = std::filesystem;

namespace {
// The range must lie inside the string; ParseFileTime checks the length first. The cast matters
// because isdigit is undefined for negative char values.
bool digitsAt(const std::string& s, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}
// std::stoi throws on text without digits, so digitsAt must have accepted the range before.
int numberAt(const std::string& s, size_t from, size_t count) { return std::stoi(s.substr(from, count)); }
bool blank(const std::string& line) {
    return std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); });
}
// Log text without the raw bytes a damaged line may hold.
std::string printable(std::string text) {
    constexpr size_t kMaxLength = 200;
    // Cut before the replacement below, which works byte by byte: a two-byte UTF-8 character
    // becomes two question marks.
    if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return text;
}

}  // namespace

// Size and modification time stand in for the content, so a rewritten file normally counts as a
// new version. Every failed stat gives the same version, so a missing folder is reported only
// once.
std::string ResendMemory::Version(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return std::to_string(info.st_size) + '\n' + std::to_string(info.st_mtim.tv_sec) + '.' + std::to_string(info.st_mtim.tv_nsec);
}

// insert's second is true only if this version was not yet in the path's set.
bool ResendMemory::FirstReport(const std::string& path) { return reported_[path].insert(Version(path)).second; }
void ResendMemory::Skip(const std::string& path) { skipped_[path].insert(Version(path)); }
bool ResendMemory::Skipped(const std::string& path) const {
    // find rather than operator[], which would add an entry for a path that was never skipped and
    // is not allowed in a const method.
    auto it = skipped_.find(path);
    return it != skipped_.end() && it->second.count(Version(path)) > 0;
}

// Passes that share this memory get the same SpillFolder for a folder. The deferred-write setting
// is read only when it is made, and counts as false without an engine.
std::shared_ptr<SpillFolder> ResendMemory::Spill(const std::string& folder) {
    auto& spill = spills_[folder];
    if (!spill) {
        auto* engine = engine::Engine::tryCurrent();
        spill = std::make_shared<SpillFolder>(folder, engine && engine->config().deferFileWrites);
    }
    return spill;
}

std::optional<engine::SystemTime> ReadFileService::ParseFileTime(const std::string& s) {
    // The layout is date, time and milliseconds, as in 20240131_235959_123. Testing the length
    // first keeps the indexes that follow in range.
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
    // From 1970 to the last year the clock's nanoseconds hold, so the age of any file fits them too:
    // an earlier or later name is no time a writer could have given it.
    constexpr int kEarliestYear = 1970, kLatestYear = 2261;
    // ymd.ok() rejects days the calendar lacks, such as 20240230, which the digit checks let
    // through.
    if (d.year < kEarliestYear || d.year > kLatestYear || !ymd.ok() || d.hour > 23 || d.minute > 59 || d.second > 59)
        return std::nullopt;
    return d.toTime();
}

// A damaged line is counted and passed over, so the rest of the file is still read. Only a failure
// to open or read the file throws, and badLines is then left unset.
std::vector<EventItem> ReadFileService::ReadEvents(const std::string& path, size_t* badLines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + ": " + std::strerror(errno));
    std::vector<EventItem> events;
    size_t empty = 0, failed = 0;
    std::string firstFailure;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (blank(line)) continue;
        try {
            auto item = EventItemFormatter::FromJsonLine(line);
            if (item) events.push_back(std::move(*item));
            else ++empty;
        } catch (const std::exception& e) {
            // The post-increment lets only the first failure's text be kept; later ones just raise
            // the count.
            if (failed++ == 0) firstFailure = e.what();
        }
    }
    if (in.bad()) throw std::runtime_error("cannot read " + path + ": " + std::strerror(errno));
    // One warning per file, however many lines it holds.
    if (empty > 0) engine::logWarning(std::string("Not DeserializeObject") + (empty > 1 ? " (" + std::to_string(empty) + " lines in " + path + ")" : ""));
    if (failed > 0)
        engine::logWarning("Deserialize line failed in file " + path + ": " + printable(firstFailure) +
                           (failed > 1 ? " (" + std::to_string(failed) + " lines could not be read)" : ""));
    if (badLines) *badLines = empty + failed;
    return events;
}

// Runs as a coroutine with its arguments held by value across each send. Without a memory it makes
// one for this pass alone, so nothing is remembered for the next.
engine::Task<void> ReadFileService::ReadFiles(std::string folder, PageSender sender, int limitDays, engine::SystemTime utcNow,
                                              std::shared_ptr<ResendMemory> memory, std::function<bool()> canSend) {
    if (!memory) memory = std::make_shared<ResendMemory>();
    auto spill = memory->Spill(folder);
    if (!spill->Refresh()) {
        // Nothing spilled yet is the usual case: said once a run, not at every pass.
        if (memory->FirstReport(folder)) engine::logWarning("Folder not found: " + folder);
        co_return;
    }
    // With limitDays at 15, names more than 360 hours before utcNow have expired.
    const auto expiry = utcNow - std::chrono::hours(24) * limitDays;
    auto reportForeign = [&memory](const std::string& path) {
        // Not named as the writer names spill files: someone else's file, left alone.
        if (memory->FirstReport(path)) engine::logWarning("Not a spill file, left as it is: " + path);
    };
    // When nothing can be sent, the pass still reports foreign files and removes expired ones, but
    // opens none.
    if (canSend && !canSend()) {
        for (const auto& path : spill->Foreign()) reportForeign(path);
        for (const auto& path : spill->NamedBefore(expiry)) spill->Remove(path);
        co_return;
    }
    for (const auto& path : spill->Files()) {
        const fs::path file(path);
        auto stamp = ParseFileTime(file.stem().string());
        if (!stamp) {
            reportForeign(path);
            continue;
        }
        if (*stamp < expiry) {
            spill->Remove(path);
            continue;
        }
        // Both tests come before the read: a skipped version would only fail again, and a file
        // still being written could be read half finished.
        if (memory->Skipped(path) || spill->Writing(path)) continue;
        // Asked again for each file, since the answer may change while a send is awaited. It
        // continues rather than returns, so expired files later in the list are still removed.
        if (canSend && !canSend()) continue;
        std::vector<EventItem> events;
        try {
            size_t badLines = 0;
            events = ReadEvents(path, &badLines);
            if (events.empty() && badLines > 0) memory->Skip(path);  // nothing of ours: not read again this run
        } catch (const std::exception& e) {
            // An unreadable file stays on disk and is tried again in later passes, but the same
            // version is logged only once.
            if (memory->FirstReport(path)) engine::logError(std::string("Read file error: ") + e.what() + "; the file is skipped");
            continue;
        }
        if (events.empty()) continue;
        auto sending = sender(std::move(events));
        bool sent = co_await sending;
        // Removal waits for the sender's success, so a refused file stays for a later pass until
        // it expires. A run that ends between the two steps would send the events again rather
        // than lose them.
        if (sent) spill->Remove(path);
    }
}

}  // namespace backend
