#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace testing_support {

// Makes an existing folder read-only for the life of the object. As root (whom permissions do
// not stop) the folder is bind-mounted read-only over itself; otherwise its mode drops to 0555.
// `ready()` is false, with `why()`, when neither can be done here.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool ready() const { return mode_ != Mode::None; }
    const std::string& why() const { return why_; }
    void release();

private:
    enum class Mode { None, Mount, Permissions };
    std::filesystem::path folder_;
    Mode mode_ = Mode::None;
    std::string why_;
};

// A small file system of `bytes` mounted on an empty folder (tmpfs; needs root), for full disks.
class SmallDisk {
public:
    SmallDisk(std::filesystem::path folder, std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool ready() const { return mounted_; }
    const std::string& why() const { return why_; }
    // Fills the disk with one file until no byte is left.
    void fill();

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
    std::string why_;
};

// True when permissions do not stop this process (root, or a capability that overrides them).
bool permissionsAreIgnored();

}  // namespace testing_support
