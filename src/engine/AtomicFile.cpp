#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {
namespace fs = std::filesystem;

void setError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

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
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int get() const { return fd_; }
    bool close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};
}  // namespace

bool AtomicFile::write(const std::string& path, const std::string& bytes, std::string* error) {
    const std::string tmp = path + ".tmp";
    FileHandle file(::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.get() < 0) {
        setError(error, "cannot create " + tmp + ": " + std::strerror(errno));
        return false;
    }
    bool ok = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    std::string reason = ok ? std::string() : std::strerror(errno);
    if (!file.close() && ok) {
        ok = false;
        reason = std::strerror(errno);
    }
    std::error_code ec;
    if (ok) {
        fs::rename(tmp, path, ec);
        if (ec) {
            ok = false;
            reason = ec.message();
        }
    }
    if (!ok) {
        fs::remove(tmp, ec);
        setError(error, "cannot write " + path + ": " + reason);
    }
    return ok;
}

std::optional<std::string> AtomicFile::read(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        setError(error, fs::exists(path, ec) ? path + " is not a regular file" : path + " does not exist");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        setError(error, "cannot open " + path);
        return std::nullopt;
    }
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad()) {
        setError(error, "cannot read " + path);
        return std::nullopt;
    }
    return out.str();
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
