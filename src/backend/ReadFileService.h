#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend/EventItem.h"
#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

using PageSender = std::function<engine::Task<bool>(std::vector<EventItem>)>;

// What the resend passes of one run have learnt: files they could not use and have reported once.
// A file is known by its path, size and change time, so a file that changes is looked at again;
// a path never reported or skipped is answered without looking at the file.
class ResendMemory {
public:
    // What identifies a folder's state: any entry added, removed or renamed changes it.
    struct FolderState {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t changeSeconds = 0, changeNanoseconds = 0;
        int64_t statusSeconds = 0, statusNanoseconds = 0;
        bool operator==(const FolderState&) const = default;
    };

    // True the first time a file is reported in this run.
    bool FirstReport(const std::string& path);
    // Files with nothing of ours in them, skipped until they change.
    void Skip(const std::string& path);
    bool Skipped(const std::string& path) const;

    // The files a pass listed in the folder, while the folder is in the state it had then.
    using Files = std::shared_ptr<const std::vector<std::string>>;
    Files Listing(const std::string& folder, const FolderState& state) const;
    // Keeps a listing made in that state; only a state old enough that a later change cannot
    // carry the same times is kept.
    void KeepListing(const std::string& folder, const FolderState& state, engine::SystemTime listedAt, Files files);

private:
    struct FolderListing {
        std::string folder;
        FolderState state;
        Files files;
    };
    // The size and change time of the file at path; empty when it cannot be read.
    static std::string Version(const std::string& path);
    std::map<std::string, std::set<std::string>> reported_;
    std::map<std::string, std::set<std::string>> skipped_;
    std::optional<FolderListing> listing_;
};

// Resends the spill files of a folder, one file per batch, and deletes files past the age limit.
// Only files named as the writer names them are read; a file that cannot be read is reported once
// per run and the others go on. While `canSend` (when given) says nothing can go out, files are
// not read for nothing: only those past the age limit are deleted.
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
