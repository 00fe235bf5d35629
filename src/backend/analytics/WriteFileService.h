#pragma once
#include <string>
#include <vector>

#include "backend/analytics/EventItem.h"
#include "engine/Clock.h"
#include "engine/Task.h"

namespace backend {

// Writes one page of events as a spill file: one JSON line per event, named by the UTC time.
class WriteFileService {
public:
    static bool WriteFileSync(const std::string& folder, const std::vector<EventItem>& page, engine::SystemTime utcNow);
    // The same; the file work runs on a worker thread.
    static engine::Task<bool> WriteFile(std::string folder, std::vector<EventItem> page, engine::SystemTime utcNow);
    // "yyyyMMdd_HHmmss_fff.jsonl"
    static std::string FileName(engine::SystemTime utc);
    // Appends text to path (created when missing) under an exclusive lock; false with error filled on failure.
    static bool AppendLocked(const std::string& path, const std::string& text, std::string& error);

    // An append written and still locked, its flush to disk to come: several files written first and
    // flushed after share the disk's work.
    class OpenAppend {
    public:
        OpenAppend() = default;
        ~OpenAppend();
        OpenAppend(OpenAppend&& other) noexcept;
        OpenAppend& operator=(OpenAppend&&) = delete;
        OpenAppend(const OpenAppend&) = delete;
        // Writes text at the end of path under the lock; false with error filled (nothing left behind).
        bool Write(const std::string& path, const std::string& text, std::string& error);
        // Flushes and closes; a failure takes the text back out and fills error.
        bool Finish(std::string& error);

    private:
        void RollBack();
        int fd_ = -1;
        bool created_ = false;
        long long start_ = -1;
        std::string path_;
    };
};

}  // namespace backend
