/*
 * Keeps a folder's file names in memory beside the files on disk, and carries appends and removes
 * out either on the caller's thread or in batches on a worker thread. When deferred, Append and
 * Remove update the listing and queue an operation under mutex_; run takes the queue, carryOut
 * works on the disk with that lock released, and failed appends return to the front of the queue.
 * beforeChange and afterChange bracket the disk work so that Refresh can tell this object's
 * changes from those of others. The listing getters read memory only, so Refresh has to come
 * before them.
 */
#include "backend/analytics/SpillFolder.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "backend/analytics/ReadFileService.h"
#include "backend/analytics/WriteFileService.h"
#include "engine/storage/AtomicFile.h"
#include "engine/Log.h"

namespace backend {

namespace fs = std::filesystem;

namespace {
constexpr const char* kWriteError = "Write file error: ";
constexpr size_t kOpenFiles = 64;  // files a batch holds open before it flushes them

// The extension is dropped unchecked, so names that differ only there share one time. An empty
// result puts the name among the foreign ones.
std::optional<engine::SystemTime> namedTime(const std::string& name) {
    return ReadFileService::ParseFileTime(fs::path(name).stem().string());
}
}  // namespace

SpillFolder::SpillFolder(std::string folder, bool deferred, Window window)
    : folder_(std::move(folder)), deferred_(deferred), window_(window) {
    if (deferred_) thread_ = std::thread([this] { run(); });
}

SpillFolder::~SpillFolder() {
    if (!thread_.joinable()) return;
    {
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notify.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

bool SpillFolder::Append(const std::string& fileName, std::string text) {
    if (!deferred_) {
        {
            std::lock_guard lock(mutex_);
            add(fileName);
            exists_ = true;
        }
        if (appendNow(fileName, text)) return true;
        // A failed write may still leave a file behind, so the name goes from the listing only
        // when no file is there.
        std::lock_guard lock(mutex_);
        if (engine::AtomicFile::missing((fs::path(folder_) / fileName).string())) erase(fileName);
        return false;
    }
    {
        std::lock_guard lock(mutex_);
        add(fileName);
        exists_ = true;
        ++writing_[fileName];
        ++handed_;
        queued_.push_back({fileName, std::move(text), false});
    }
    wake_.notify_one();
    return true;
}

void SpillFolder::Remove(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    if (!deferred_) {
        {
            std::lock_guard lock(mutex_);
            erase(name);
        }
        removeNow(name);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        erase(name);
        ++handed_;
        queued_.push_back({name, std::string(), true});
    }
    wake_.notify_one();
}

void SpillFolder::Flush() {
    if (!deferred_) return;
    std::unique_lock lock(mutex_);
    // Only changes handed in up to here are waited for. With handed_ at 5 and carried_ at 3,
    // urgent_ cuts the worker's window wait short, and the wait below ends once carried_ reaches
    // 5, even if some of those appends failed.
    const uint64_t target = handed_;
    ++urgent_;
    wake_.notify_one();
    // Each change handed in so far tried once: a failing disk does not hold the caller.
    idle_.wait(lock, [this, target] { return carried_ >= target && !busy_; });
    --urgent_;
}

void SpillFolder::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return !queued_.empty() || stopping_; });
        if (queued_.empty()) return;
        // What comes within the window of the last batch joins the next one.
        wake_.wait_until(lock, nextBatch_, [this] { return stopping_ || (urgent_ > 0 && carried_ < handed_); });
        nextBatch_ = std::chrono::steady_clock::now() + window_;
        std::deque<Op> ops;
        ops.swap(queued_);
        // Read under the same lock as the swap, so it covers just the changes in this batch and
        // earlier ones. Retried appends do not raise handed_ again.
        const uint64_t carrying = handed_;
        busy_ = true;
        lock.unlock();
        auto again = carryOut(std::move(ops));
        lock.lock();
        busy_ = false;
        carried_ = carrying;
        if (stopping_) {
            // carryOut leaves one count for each append it gives back; these are dropped here, so
            // their counts go too.
            for (const auto& op : again) --writing_[op.name];
            again.clear();  // the last try failed: logged, and its count with the writer's end
        }
        // A failing disk is tried again a window later at the soonest.
        if (!again.empty()) nextBatch_ = std::max(nextBatch_, std::chrono::steady_clock::now() + kBatchWindow);
        // Pushing to the front in reverse keeps the order and puts retries ahead of newer work:
        // again [a, b] and queued_ [c] become [a, b, c].
        for (auto it = again.rbegin(); it != again.rend(); ++it) queued_.push_front(std::move(*it));
        for (auto it = writing_.begin(); it != writing_.end();) it = it->second <= 0 ? writing_.erase(it) : std::next(it);
        idle_.notify_all();
        if (stopping_ && queued_.empty()) return;
    }
}

std::deque<SpillFolder::Op> SpillFolder::carryOut(std::deque<Op> ops) {
    std::deque<Op> again;
    // The batch's appends are written first and flushed together after.
    struct Written {
        Op op;
        int merged = 0;
        WriteFileService::OpenAppend append;
    };
    std::vector<Written> written;
    auto settle = [&](Written& w, bool ok, const std::string& error) {
        {
            std::lock_guard lock(repeatsMutex_);
            if (ok) repeats_.ok(folder_);
            else repeats_.error(folder_, kWriteError + error);
        }
        {
            std::lock_guard lock(mutex_);
            // Three appends to one file merged into one write have merged 2 and a count of 3.
            // Success takes off 3; failure takes off 2 and leaves 1 for the single merged
            // operation that is tried again.
            writing_[w.op.name] -= w.merged + (ok ? 1 : 0);
        }
        if (!ok) again.push_back(std::move(w.op));
    };
    auto finishAll = [&] {
        for (auto& w : written) {
            std::string error;
            const bool ok = w.append.Finish(error);
            settle(w, ok, error);
        }
        written.clear();
    };
    // One pair of calls serves the whole batch, since removeNow leaves its own pair out when
    // deferred.
    beforeChange();
    std::error_code ec;
    fs::create_directories(folder_, ec);
    while (!ops.empty()) {
        Op op = std::move(ops.front());
        ops.pop_front();
        if (op.remove) {
            // Files still held open are finished first, so their pending text is not left for
            // after the remove.
            finishAll();
            removeNow(op.name);
            continue;
        }
        // The later appends to this file up to its next remove go in one write.
        int merged = 0;
        // Appends A "x", B "y", A "z" become A "xz" and then B "y". The scan stops at a remove of
        // the same file, because text queued after it belongs to the file made anew.
        for (auto it = ops.begin(); it != ops.end();) {
            if (it->name != op.name) {
                ++it;
                continue;
            }
            if (it->remove) break;
            op.text += it->text;
            it = ops.erase(it);
            ++merged;
        }
        if (written.size() >= kOpenFiles) finishAll();
        Written w{std::move(op), merged, {}};
        // When the folder could not be made, no file is opened and each append settles as failed
        // with the folder's error.
        std::string error = ec ? folder_ + ": " + ec.message() : std::string();
        const bool ok = !ec && w.append.Write((fs::path(folder_) / w.op.name).string(), w.op.text, error);
        if (ok) written.push_back(std::move(w));
        else settle(w, false, error);
    }
    finishAll();
    afterChange();
    return again;
}

bool SpillFolder::appendNow(const std::string& name, const std::string& text) {
    std::string error;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    bool ok = !ec;
    if (ec) error = folder_ + ": " + ec.message();
    if (!deferred_) beforeChange();
    if (ok) ok = WriteFileService::AppendLocked((fs::path(folder_) / name).string(), text, error);
    if (!deferred_) afterChange();
    std::lock_guard lock(repeatsMutex_);
    if (ok) repeats_.ok(folder_);
    else repeats_.error(folder_, kWriteError + error);
    return ok;
}

void SpillFolder::removeNow(const std::string& name) {
    const fs::path path = fs::path(folder_) / name;
    if (!deferred_) beforeChange();
    std::error_code ec;
    // fs::remove returns false without an error when the file is already gone, so that case is not
    // logged.
    if (!fs::remove(path, ec) && ec) engine::logError("Failed to delete file " + path.string() + ": " + ec.message());
    if (!deferred_) afterChange();
}

// Device and inode reveal another folder put at the same path. The times move when entries are
// added, removed or renamed, but not when text is appended to an existing file.
std::optional<SpillFolder::State> SpillFolder::stateNow() const {
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    State state;
    state.device = static_cast<uint64_t>(info.st_dev);
    state.inode = static_cast<uint64_t>(info.st_ino);
    state.changeSeconds = info.st_mtim.tv_sec;
    state.changeNanoseconds = info.st_mtim.tv_nsec;
    state.statusSeconds = info.st_ctim.tv_sec;
    state.statusNanoseconds = info.st_ctim.tv_nsec;
    return state;
}

void SpillFolder::beforeChange() {
    auto now = stateNow();
    std::lock_guard lock(mutex_);
    // afterChange overwrites state_ and would hide a change made by others; stale_ remembers it
    // for the next Refresh.
    if (!(now == state_)) stale_ = true;
}

void SpillFolder::afterChange() {
    auto now = stateNow();
    std::lock_guard lock(mutex_);
    state_ = now;
}

bool SpillFolder::Refresh() {
    std::lock_guard lock(mutex_);
    // While changes of ours wait or run the folder is ours to know.
    if (listed_ && (busy_ || !queued_.empty())) return exists_;
    // A link's target can change without touching this folder's times, so a folder with links is
    // listed again each time.
    if (!listed_ || stale_ || linked_ || !(stateNow() == state_)) relist();
    return exists_;
}

void SpillFolder::relist() {
    ++listings_;
    listed_ = true;
    stale_ = false;
    linked_ = false;
    names_.clear();
    named_.clear();
    foreign_.clear();
    // Taken before the entries are read, so that a change made during the reading still shows as a
    // difference later.
    state_ = stateNow();
    exists_ = state_.has_value();
    if (!exists_) return;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (it->is_symlink(entryError)) linked_ = true;
        // Links are followed, so a link to a regular file is listed under its own name. An entry's
        // error goes to entryError and skips that entry without ending the loop.
        if (it->is_regular_file(entryError)) add(it->path().filename().string());
    }
    if (ec) engine::logError("Read file error: " + folder_ + ": " + ec.message());
}

void SpillFolder::add(const std::string& name) {
    // The caller holds mutex_. Without this check named_, a multimap, would take the same name
    // twice.
    if (!names_.insert(name).second) return;
    if (auto stamp = namedTime(name)) named_.emplace(*stamp, name);
    else foreign_.insert(name);
}

void SpillFolder::erase(const std::string& name) {
    if (names_.erase(name) == 0) return;
    if (auto stamp = namedTime(name)) {
        auto [from, to] = named_.equal_range(*stamp);
        for (auto it = from; it != to; ++it)
            if (it->second == name) {
                named_.erase(it);
                break;
            }
    } else {
        foreign_.erase(name);
    }
}

std::vector<std::string> SpillFolder::Files() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(names_.size());
    for (const auto& name : names_) out.push_back((fs::path(folder_) / name).string());
    return out;
}

std::vector<std::string> SpillFolder::NamedBefore(engine::SystemTime before) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    // Ordered by time, so the walk stops at the first file not older than the limit; one stamped
    // exactly at `before` is left out.
    for (auto it = named_.begin(); it != named_.end() && it->first < before; ++it)
        out.push_back((fs::path(folder_) / it->second).string());
    return out;
}

std::vector<std::string> SpillFolder::Foreign() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& name : foreign_) out.push_back((fs::path(folder_) / name).string());
    return out;
}

bool SpillFolder::Writing(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = writing_.find(fs::path(path).filename().string());
    return it != writing_.end() && it->second > 0;
}

int SpillFolder::listings() const {
    std::lock_guard lock(mutex_);
    return listings_;
}

}  // namespace backend
