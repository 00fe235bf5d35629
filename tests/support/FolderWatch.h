#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace testing_support {

// Counts the changes the kernel reports in one folder from the watch's start: files written in
// place (closed after writing), renamed into it, and removed, by name.
class FolderWatch {
public:
    explicit FolderWatch(const std::filesystem::path& folder);
    ~FolderWatch();
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    bool ready() const { return fd_ >= 0; }
    // Counts of what happened so far; reads the kernel's reports first.
    int renamedInto(const std::string& name);
    int written(const std::string& name);
    int removed(const std::string& name);
    // Files written in place or renamed into the folder, whatever their names.
    int filesWritten();

private:
    void drain();
    int fd_ = -1;
    std::map<std::string, int> renamed_, written_, removed_;
};

}  // namespace testing_support
