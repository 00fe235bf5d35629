#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/ErrorRepeats.h"

namespace engine {

// Writes one file atomically on a thread of its own, so the frame that saves does not wait for the
// disk. Each write replaces the whole file: bytes handed in while an older write is queued replace
// it, and the file always holds a complete record. A failed write is logged with the prefix given,
// once while the writes go on failing the same way (their count follows when that ends).
// With a window, a write starts no sooner than that long after the last one started: what is
// handed in meanwhile waits and is written once, so a kill loses at most the window's changes.
// flush() and the destructor write what waits at once; the destructor then joins.
class BackgroundWriter {
public:
    using Window = std::chrono::steady_clock::duration;
    // The window of the game's saves.
    static constexpr Window kSaveWindow = std::chrono::seconds(1);

    BackgroundWriter(std::string path, std::string logPrefix, Window window = Window::zero());
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    const std::string& path() const { return path_; }
    void write(std::string bytes);
    // Blocks until every write handed in so far is on disk (or failed).
    void flush();
    // Writes that failed so far, and writes made (failed or not).
    int failures() const;
    int writes() const;
    // Why the last write failed; empty when it succeeded or none was made.
    std::string lastError() const;

private:
    void run();

    const std::string path_;
    const std::string logPrefix_;
    const Window window_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<std::string> queued_;
    bool writing_ = false;
    bool stopping_ = false;
    int urgent_ = 0;  // flushes waiting: what is queued goes now
    int failures_ = 0;
    int writes_ = 0;
    std::chrono::steady_clock::time_point nextWrite_{};
    ErrorRepeats repeats_;  // the writer thread's own
    std::string lastError_;
    std::thread thread_;
};

}  // namespace engine
