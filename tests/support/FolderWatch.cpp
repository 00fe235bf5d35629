/*
 * Counts renames into a folder, closes after writing and deletions through a non-blocking inotify
 * descriptor. Events queue in the kernel until a query drains them into the per-name maps, so the
 * counts are running totals.
 */
#include "support/FolderWatch.h"

#include <sys/inotify.h>
#include <unistd.h>

namespace testing_support {

FolderWatch::FolderWatch(const std::filesystem::path& folder) {
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0 && ::inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderWatch::~FolderWatch() {
    if (fd_ >= 0) ::close(fd_);
}

void FolderWatch::drain() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        // With the queue empty the non-blocking read returns -1, which ends the drain.
        if (n <= 0) return;
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = event->len ? event->name : "";
            if (event->mask & IN_MOVED_TO) ++renamed_[name];
            if (event->mask & IN_CLOSE_WRITE) ++written_[name];
            if (event->mask & IN_DELETE) ++removed_[name];
            // Records vary in size: the header is followed by len bytes of padded name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

int FolderWatch::renamedInto(const std::string& name) {
    drain();
    return renamed_[name];
}

int FolderWatch::written(const std::string& name) {
    drain();
    return written_[name];
}

int FolderWatch::removed(const std::string& name) {
    drain();
    return removed_[name];
}

int FolderWatch::filesWritten() {
    drain();
    int total = 0;
    for (const auto& [name, count] : renamed_) total += count;
    // Names ending in ".tmp" are skipped here, so writing "a.tmp" and renaming it to "a" counts
    // once, not twice.
    for (const auto& [name, count] : written_)
        if (name.size() < 4 || name.compare(name.size() - 4, 4, ".tmp") != 0) total += count;
    return total;
}

}  // namespace testing_support
