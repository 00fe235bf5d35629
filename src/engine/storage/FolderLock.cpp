/*
 * Takes a non-blocking exclusive flock() on a lock file in the folder and ties it to an object's
 * life. The open descriptor carries the lock, so it is kept until the destructor, and the file
 * itself stays in the folder afterwards.
 */
#include "engine/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

FolderLock::~FolderLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::string& folder, Refusal& refusal, std::string& error) {
    const auto file = (std::filesystem::path(folder) / kFileName).string();
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // flock() needs no write access, so a file that can only be read will do.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        refusal = Refusal::Unavailable;
        error = "cannot open the lock file " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept because close() may change errno.
        const int why = errno;
        ::close(fd);
        refusal = why == EWOULDBLOCK ? Refusal::InUse : Refusal::Unavailable;
        error = why == EWOULDBLOCK ? "another process is using it" : "cannot lock " + file + ": " + std::strerror(why);
        return nullptr;
    }
    refusal = Refusal::None;
    return std::unique_ptr<FolderLock>(new FolderLock(folder, fd));
}

}  // namespace engine
