#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "backend/EventItem.h"
#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

using PageSender = std::function<engine::Task<bool>(std::vector<EventItem>)>;

// Resends the spill files of a folder, one file per batch, and deletes files past the age limit.
class ReadFileService {
public:
    static engine::Task<void> ReadFiles(std::string folder, PageSender sender, int limitDays, engine::SystemTime utcNow);
    // The time in a "yyyyMMdd_HHmmss_fff" name; nullopt when it does not parse exactly.
    static std::optional<engine::SystemTime> ParseFileTime(const std::string& stem);
    // The events of one spill file; bad lines are logged and skipped. Throws when the file cannot be read.
    static std::vector<EventItem> ReadEvents(const std::string& path);
};

}  // namespace backend
