#include "backend/analytics/WriteFileService.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <utility>
#include <sys/file.h>
#include <unistd.h>

#include "backend/analytics/EventItemFormatter.h"
#include "engine/Log.h"

namespace backend {

namespace fs = std::filesystem;

std::string WriteFileService::FileName(engine::SystemTime utc) {
    auto d = engine::DateTime::fromTime(utc);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d_%02d%02d%02d_%03d.jsonl", d.year, d.month, d.day, d.hour, d.minute,
                  d.second, d.millisecond);
    return buf;
}

namespace {
// Opens path for appending; `created` tells whether this call made the file.
int openForAppend(const std::string& path, bool& created) {
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    return fd;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

WriteFileService::OpenAppend::~OpenAppend() {
    if (fd_ >= 0) ::close(fd_);
}

WriteFileService::OpenAppend::OpenAppend(OpenAppend&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), created_(other.created_), start_(other.start_), path_(std::move(other.path_)) {}

void WriteFileService::OpenAppend::RollBack() {
    // Leave no part of the lines behind: a file this append made goes, an older one is cut back.
    if (created_) ::unlink(path_.c_str());
    else if (start_ >= 0 && ::ftruncate(fd_, static_cast<off_t>(start_)) != 0) path_ += " (a partial line may remain)";
}

bool WriteFileService::OpenAppend::Write(const std::string& path, const std::string& text, std::string& error) {
    path_ = path;
    fd_ = openForAppend(path, created_);
    if (fd_ < 0) { error = path + ": " + std::strerror(errno); return false; }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        error = path + ": the file is in use (" + std::strerror(errno) + ")";
        ::close(std::exchange(fd_, -1));
        return false;
    }
    start_ = ::lseek(fd_, 0, SEEK_END);
    if (writeAll(fd_, text)) return true;
    error = path + ": " + std::strerror(errno);
    RollBack();
    if (path_ != path) error += "; a partial line may remain";
    ::close(std::exchange(fd_, -1));
    return false;
}

bool WriteFileService::OpenAppend::Finish(std::string& error) {
    if (fd_ < 0) return false;
    bool ok = ::fsync(fd_) == 0;
    if (!ok) {
        error = path_ + ": " + std::strerror(errno);
        const std::string path = path_;
        RollBack();
        if (path_ != path) error += "; a partial line may remain";
    }
    ::close(std::exchange(fd_, -1));
    return ok;
}

bool WriteFileService::AppendLocked(const std::string& path, const std::string& text, std::string& error) {
    OpenAppend append;
    return append.Write(path, text, error) && append.Finish(error);
}

bool WriteFileService::WriteFileSync(const std::string& folder, const std::vector<EventItem>& page, engine::SystemTime utcNow) {
    if (page.empty()) return false;
    try {
        fs::create_directories(folder);
        std::string text;
        for (const auto& e : page) text += EventItemFormatter::ToJsonLine(e) + "\n";
        std::string error;
        if (!AppendLocked((fs::path(folder) / FileName(utcNow)).string(), text, error)) {
            engine::logError("Write file error: " + error);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        engine::logError(std::string("Write file error: ") + e.what());
        return false;
    }
}

engine::Task<bool> WriteFileService::WriteFile(std::string folder, std::vector<EventItem> page, engine::SystemTime utcNow) {
    if (page.empty()) co_return false;
    // Named locals: temporaries inside a co_await expression are not safe with every compiler.
    auto shared = std::make_shared<std::vector<EventItem>>(std::move(page));
    auto awaiter = engine::runAsync([folder, shared, utcNow] { return WriteFileSync(folder, *shared, utcNow); });
    bool ok = co_await awaiter;
    co_return ok;
}

}  // namespace backend
