/*
 * Writes one file on a thread of its own, keeping just the newest content that waits. write()
 * fills a single slot and wakes run(), which takes the bytes, releases the lock for the disk work
 * and records the outcome.
 */
#include "engine/BackgroundWriter.h"

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

BackgroundWriter::BackgroundWriter(std::string path, std::string logPrefix)
    : path_(std::move(path)), logPrefix_(std::move(logPrefix)), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        // run() tests the slot before it stops, so bytes still queued are written before join()
        // returns.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundWriter::write(std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        // Bytes that wait unwritten are replaced: three quick calls may reach the disk as one
        // write of the third.
        queued_ = std::move(bytes);
    }
    wake_.notify_one();
}

void BackgroundWriter::flush() {
    std::unique_lock lock(mutex_);
    // Idle means tried, not succeeded: a failed write also ends the wait.
    idle_.wait(lock, [this] { return !queued_ && !writing_; });
}

int BackgroundWriter::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

std::string BackgroundWriter::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return queued_ || stopping_; });
        if (!queued_) return;  // stopping with nothing left to write
        std::string bytes = std::move(*queued_);
        queued_.reset();
        writing_ = true;
        lock.unlock();
        std::string error;
        const bool ok = AtomicFile::write(path_, bytes, &error);
        if (ok) repeats_.ok(path_);
        else repeats_.error(path_, logPrefix_ + error);
        lock.lock();
        if (!ok) ++failures_;
        lastError_ = ok ? std::string() : std::move(error);
        writing_ = false;
        if (!queued_) idle_.notify_all();
    }
}

}  // namespace engine
