/*
 * Makes a folder refuse writes, or gives it a tiny tmpfs that can be filled up, and undoes this
 * when the object dies. ReadOnlyFolder first probes whether permission bits stop this process,
 * then chooses between chmod and a mount. A failed setup does not throw: ready() stays false and
 * why() holds the failed step with its errno text.
 */
#include "support/FaultyDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace testing_support {

namespace fs = std::filesystem;

bool permissionsAreIgnored() {
    // A read-only probe folder that this process can still write into.
    char pattern[] = "/tmp/hotel-perm-XXXXXX";
    // With no folder to probe, being root stands in for the answer.
    if (!::mkdtemp(pattern)) return ::geteuid() == 0;
    std::string probe = std::string(pattern) + "/probe";
    ::chmod(pattern, 0555);
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    bool ignored = fd >= 0;
    if (fd >= 0) ::close(fd);
    ::chmod(pattern, 0755);
    ::unlink(probe.c_str());
    ::rmdir(pattern);
    return ignored;
}

ReadOnlyFolder::ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    const char* path = folder_.c_str();
    if (!permissionsAreIgnored()) {
        if (::chmod(path, 0555) == 0) mode_ = Mode::Permissions;
        else why_ = std::string("chmod: ") + std::strerror(errno);
        return;
    }
    // Linux ignores the read-only flag on the first bind call, so it takes a second remount call;
    // if that fails, the plain bind is detached again.
    if (::mount(path, path, nullptr, MS_BIND, nullptr) != 0) {
        why_ = std::string("bind mount: ") + std::strerror(errno);
        return;
    }
    if (::mount(nullptr, path, nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        why_ = std::string("read-only remount: ") + std::strerror(errno);
        ::umount2(path, MNT_DETACH);
        return;
    }
    mode_ = Mode::Mount;
}

void ReadOnlyFolder::release() {
    if (mode_ == Mode::Mount) ::umount2(folder_.c_str(), MNT_DETACH);
    if (mode_ == Mode::Permissions) ::chmod(folder_.c_str(), 0755);
    // Clearing the mode makes a second release, such as the destructor's, do nothing.
    mode_ = Mode::None;
}

ReadOnlyFolder::~ReadOnlyFolder() { release(); }

SmallDisk::SmallDisk(fs::path folder, std::size_t bytes) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
        why_ = std::string("tmpfs mount: ") + std::strerror(errno);
        return;
    }
    mounted_ = true;
}

SmallDisk::~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::fill() {
    std::string path = (folder_ / "filler").string();
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    std::vector<char> block(4096, 'x');
    // A failed write halves the block, 4096, 2048 and so on down to 1, so the last free bytes are
    // used too; the loop ends when a single byte no longer fits.
    for (size_t size = block.size(); size > 0;) {
        if (::write(fd, block.data(), size) < 0) size /= 2;
    }
    ::close(fd);
}

}  // namespace testing_support
