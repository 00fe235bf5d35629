#pragma once
#include <memory>
#include <string>

namespace engine {

// An exclusive advisory lock on a folder, held for the object's life through a lock file in it:
// one process at a time uses the folder. The system drops the lock when the process ends, however
// it ends.
class FolderLock {
public:
    static constexpr const char* kFileName = "folder.lock";

    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    enum class Refusal { None, InUse, Unavailable };
    // The lock, or null with `refusal` and `error` set: another process holds it (InUse), or the
    // lock file can be neither made nor opened (Unavailable: a folder this user may not write, where
    // the process cannot write over another's files either). An existing lock file is locked even
    // when it can only be read.
    static std::unique_ptr<FolderLock> Acquire(const std::string& folder, Refusal& refusal, std::string& error);
    const std::string& folder() const { return folder_; }

private:
    FolderLock(std::string folder, int fd) : folder_(std::move(folder)), fd_(fd) {}
    std::string folder_;
    int fd_;
};

}  // namespace engine
