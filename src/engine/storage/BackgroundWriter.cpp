/*
 * Hands the latest contents of one file to a writer thread through a single slot, queued_. write()
 * fills the slot, run() empties it and writes to disk with the mutex released, and flush() waits
 * until the slot is empty and no write is running. The slot, the flags and the counters are
 * guarded by mutex_.
 */
#include "engine/storage/BackgroundWriter.h"

#include "engine/storage/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

// thread_ is declared last, so the members run() uses exist before the thread starts.
BackgroundWriter::BackgroundWriter(std::string path, std::string logPrefix, Window window)
    : path_(std::move(path)), logPrefix_(std::move(logPrefix)), window_(window), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundWriter::write(std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        queued_ = std::move(bytes);
    }
    wake_.notify_one();
}

void BackgroundWriter::flush() {
    std::unique_lock lock(mutex_);
    ++urgent_;
    wake_.notify_one();
    idle_.wait(lock, [this] { return !queued_ && !writing_; });
    --urgent_;
}

int BackgroundWriter::failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
}

int BackgroundWriter::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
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
        // Within the window of the last write, later bytes replace these until it ends.
        wake_.wait_until(lock, nextWrite_, [this] { return stopping_ || urgent_ > 0; });
        // Counted from the start of the write: with a window of 1 s and a write started at 0 s,
        // bytes handed in at 0.3 s and 0.6 s lead to one write at 1 s, of the later bytes.
        nextWrite_ = std::chrono::steady_clock::now() + window_;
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
        ++writes_;
        lastError_ = ok ? std::string() : std::move(error);
        writing_ = false;
        // Bytes queued during the write keep flush() waiting for another round.
        if (!queued_) idle_.notify_all();
    }
}

}  // namespace engine
