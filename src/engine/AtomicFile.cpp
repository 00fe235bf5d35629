/*
 * Replaces whole files so that a reader finds either the old content or the new, and reads whole
 * files back. write() fills a temporary file in the same folder, syncs it, renames it over the
 * target and then syncs the folder; that order keeps a crash from leaving a half-written target.
 * Failures come back as a false or empty result, with text in the optional error string.
 */
#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from done; a call
        // interrupted by a signal is repeated.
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
    // The source is left with -1, so the descriptor is closed once, by the new owner.
    FileHandle(FileHandle&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    bool close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        // Cleared even when close() fails, so that the destructor does not close a number the
        // system may have given to another file.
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
        // Another name is tried just for a name already taken. Other errors return at once with
        // errno intact for the caller's message.
        if (fd >= 0 || errno != EEXIST) return FileHandle(fd);
    }
    errno = EEXIST;
    return FileHandle(-1);
}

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
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete content.
    bool ok = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    // Taken right away, since the close and unlink below can change errno.
    std::string reason = ok ? std::string() : std::strerror(errno);
    // The file is closed whether or not the write worked, but a close error counts only when no
    // earlier one is being reported.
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
    if (::fstat(file.get(), &info) != 0) {
        setError(error, "cannot open " + path + ": " + std::strerror(errno));
        return std::nullopt;
    }
    // Opening a folder for reading succeeds, so the kind of file is checked here to give a clear
    // message.
    if (!S_ISREG(info.st_mode)) {
        setError(error, "cannot open " + path + ": " + (S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file"));
        return std::nullopt;
    }
    std::string out;
    // The size is just a hint for the allocation; the loop reads until the end, so a file that
    // grows or shrinks meanwhile is still handled.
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
    // lstat() does not follow links, so a dangling link counts as present. Errors other than
    // ENOENT, such as a denied folder, do not count as missing either.
    return ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

std::string AtomicFile::moveAside(const std::string& path) {
    std::error_code ec;
    for (int i = 0; i < 1000; ++i) {
        std::string target = path + ".bad" + (i == 0 ? std::string() : "." + std::to_string(i));
        if (fs::exists(target, ec)) continue;
        fs::rename(path, target, ec);
        return ec ? std::string() : target;
    }
    return {};
}

}  // namespace engine
