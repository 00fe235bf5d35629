/*
 * Replaces whole files so that a reader finds either the old contents or the new, and reads them
 * back with a reason on failure. write() fills a uniquely named temporary file, syncs it and
 * renames it over the target. The process id in that name later lets removeStaleTemporaries() tell
 * leftovers of ended processes from writes still under way.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace engine {

namespace {
namespace fs = std::filesystem;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// One ::write() may take only part of the bytes, so the loop goes on from where it stopped; an
// interrupting signal is not an error.
bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Owns a file descriptor.
class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() { close(); }
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    bool close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        // Cleared even when closing failed, so the destructor does not close a number that may
        // since belong to another file.
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// Creates a temporary file beside path whose name no other writer uses: the process id, a
// counter and O_EXCL keep two writers of one file, in one process or two, apart.
FileHandle createTemporary(const std::string& path, std::string& tmp) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a taken name is worth another try, for instance one left by an ended process with
        // the same id. Any other failure returns with errno intact for write() to report.
        if (fd >= 0 || errno != EEXIST) return FileHandle(fd);
    }
    errno = EEXIST;
    return FileHandle(-1);
}

constexpr std::string_view kTemporarySuffix = ".tmp";

bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The writer's process id of a temporary file's name ("<name>.<pid>-<n>.tmp"), with the name it
// was written for; 0 when the name is not one.
pid_t temporaryWriter(std::string_view file, std::string_view& target) {
    // For "save.json.4321-7.tmp" the suffix goes, the last dot splits off "4321-7", target becomes
    // "save.json" and the result is 4321. target is a view into the caller's name and must not
    // outlive it.
    if (file.size() <= kTemporarySuffix.size() || !file.ends_with(kTemporarySuffix)) return 0;
    file.remove_suffix(kTemporarySuffix.size());
    const auto dot = file.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return 0;
    const auto tag = file.substr(dot + 1);
    const auto dash = tag.find('-');
    if (dash == std::string_view::npos || !allDigits(tag.substr(0, dash)) || !allDigits(tag.substr(dash + 1))) return 0;
    // Nine digits fit a 32-bit pid_t, so neither stol nor the cast can overflow.
    constexpr size_t kMaxPidDigits = 9;
    if (dash > kMaxPidDigits) return 0;
    target = file.substr(0, dot);
    return static_cast<pid_t>(std::stol(std::string(tag.substr(0, dash))));
}

// Signal 0 sends nothing and only tests that the process exists; EPERM means it does, under
// another user. The pid must be positive, since kill() takes 0 and negative values to mean groups
// of processes.
bool processRuns(pid_t pid) { return pid == ::getpid() || ::kill(pid, 0) == 0 || errno == EPERM; }

// Makes a rename in the folder durable. Some file systems refuse to sync a folder; the rename
// has happened then, so that is not a failure of the write.
void flushFolder(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    FileHandle dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) (void)::fsync(dir.get());
}
}  // namespace

bool AtomicFile::write(const std::string& path, const std::string& bytes, std::string* error) {
    std::string tmp;
    FileHandle file = createTemporary(path, tmp);
    if (file.get() < 0) {
        setError(error, "cannot create a temporary file for " + path + ": " + std::strerror(errno));
        return false;
    }
    // The data is synced before the rename, so that a crash does not leave path naming a file
    // whose contents never reached the disk.
    bool ok = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    // Taken now, because the close and unlink below may change errno.
    std::string reason = ok ? std::string() : std::strerror(errno);
    if (!file.close() && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (ok && ::rename(tmp.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        setError(error, "cannot write " + path + ": " + reason);
        return false;
    }
    flushFolder(path);
    return true;
}

std::optional<std::string> AtomicFile::read(const std::string& path, std::string* error) {
    // Non-blocking, so that a pipe in place of the file is reported rather than waited on.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        setError(error, "cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    struct stat info {};
    // Asked of the open descriptor, so the answer is about the very file that will be read.
    if (::fstat(file.get(), &info) != 0) {
        setError(error, "cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        setError(error, "cannot open " + path + ": " + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file"));
        return std::nullopt;
    }
    std::string out;
    // The size is only a hint: the loop reads to the end even if the file has grown since.
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(file.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            setError(error, "cannot read " + path + ": " + std::strerror(errno));
            return std::nullopt;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    return out;
}

bool AtomicFile::missing(const std::string& path) {
    struct stat info {};
    // Other errors, such as a parent folder that may not be searched, count as not missing.
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

int AtomicFile::removeStaleTemporaries(const std::string& folder, bool subfolders, const std::string& of) {
    int removed = 0;
    auto consider = [&](const fs::directory_entry& entry) {
        // A separate error code, so an entry that fails does not end the walk, which stops on the
        // outer ec.
        std::error_code ec;
        if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return;
        const std::string name = entry.path().filename().string();
        std::string_view target;
        const pid_t writer = temporaryWriter(name, target);
        // The writer test comes first: target is set only for a matching name, and processRuns()
        // needs a positive pid.
        if (writer <= 0 || (!of.empty() && target != of) || processRuns(writer)) return;
        if (fs::remove(entry.path(), ec)) ++removed;
    };
    std::error_code ec;
    const auto options = fs::directory_options::skip_permission_denied;
    if (subfolders) {
        for (fs::recursive_directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    } else {
        for (fs::directory_iterator it(folder, options, ec), end; !ec && it != end; it.increment(ec)) consider(*it);
    }
    return removed;
}

std::string AtomicFile::moveAside(const std::string& path) {
    std::error_code ec;
    for (int i = 0; i < 1000; ++i) {
        std::string target = path + ".bad" + (i == 0 ? std::string() : "." + std::to_string(i));
        // A rename would replace an existing file, so taken names are skipped; after ".bad.999"
        // the search gives up.
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        return ec ? std::string() : target;
    }
    return {};
}

}  // namespace engine
