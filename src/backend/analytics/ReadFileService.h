#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/analytics/EventItem.h"
#include "backend/analytics/SpillFolder.h"
#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

using PageSender = std::function<engine::Task<bool>(std::vector<EventItem>)>;

// What the resend passes of one run have learnt: files they could not use and have reported once.
// A file is known by its path, size and change time, so a file that changes is looked at again;
// a path never reported or skipped is answered without looking at the file.
class ResendMemory {
public:
    // True the first time a file is reported in this run.
    bool FirstReport(const std::string& path);
    // Files with nothing of ours in them, skipped until they change.
    void Skip(const std::string& path);
    bool Skipped(const std::string& path) const;
    // The run's own listing and writer of a spill folder, made on first use (deferred when the
    // engine defers file writes).
    std::shared_ptr<SpillFolder> Spill(const std::string& folder);

private:
    // The size and change time of the file at path; empty when it cannot be read.
    static std::string Version(const std::string& path);
    std::map<std::string, std::set<std::string>> reported_;
    std::map<std::string, std::set<std::string>> skipped_;
    std::map<std::string, std::shared_ptr<SpillFolder>> spills_;
};

// Resends the spill files of a folder, one file per batch, and deletes files past the age limit.
// Only files named as the writer names them are read; a file that cannot be read is reported once
// per run and the others go on; one still being written waits for a later pass. While `canSend`
// (when given) says nothing can go out, files are not read for nothing: only those past the age
// limit are deleted, found in the run's listing without looking at the others.
class ReadFileService {
public:
    static engine::Task<void> ReadFiles(std::string folder, PageSender sender, int limitDays, engine::SystemTime utcNow,
                                        std::shared_ptr<ResendMemory> memory = nullptr,
                                        std::function<bool()> canSend = nullptr);
    // The time in a "yyyyMMdd_HHmmss_fff" name; nullopt when it does not parse exactly.
    static std::optional<engine::SystemTime> ParseFileTime(const std::string& stem);
    // The events of one spill file. Bad lines are skipped and reported in one warning per file;
    // `badLines` (when given) receives their count. Throws when the file cannot be read.
    static std::vector<EventItem> ReadEvents(const std::string& path, size_t* badLines = nullptr);
};

}  // namespace backend
