#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>

namespace engine {

class Engine;

// Built-in text assets under the assets folder.
class Resources {
public:
    explicit Resources(Engine& engine);
    static Resources& get();
    // "HotelsData/hotel_1" finds the file itself or with .json or .txt added.
    std::optional<std::string> loadText(const std::string& path) const;
    bool exists(const std::string& path) const;
    // Names of the files in a folder (without extensions), sorted.
    std::vector<std::string> listFolder(const std::string& folder) const;
    const std::string& root() const { return root_; }

private:
    // The file or folder under the root for an asset path; nullopt when the path escapes it.
    std::optional<std::string> resolve(const std::string& path) const;
    std::optional<std::string> findFile(const std::string& path) const;
    bool rootMissing() const;
    // True when p (after symbolic links) stays inside the root.
    bool inside(const std::string& p) const;
    std::string root_;
    mutable std::once_flag canonicalOnce_;
    mutable std::string canonicalRoot_;  // the root after symbolic links; empty when it has none
    // The files found so far, by asset path: the shipped assets are looked up once a run.
    // The file a path was found at before, if it was.
    std::optional<std::string> foundBefore(const std::string& path) const;
    mutable std::mutex foundMutex_;
    mutable std::unordered_map<std::string, std::string> found_;
    mutable bool missingReported_ = false;
    // The texts read so far, by file path, each with the file's identity when read: a file that
    // is replaced or changes (inode, size, modification or status change time) is read again. A
    // file modified in the last kSettledSeconds is not kept: a rewrite within the same clock tick
    // would not show in its modification time.
    struct Kept {
        std::string text;
        uint64_t device = 0, inode = 0;
        int64_t size = 0, modified = 0, changed = 0;  // the times in nanoseconds
        bool operator==(const Kept& o) const {
            return device == o.device && inode == o.inode && size == o.size && modified == o.modified && changed == o.changed;
        }
    };
    static constexpr int64_t kSettledSeconds = 2;
    static std::optional<Kept> identity(const std::string& file);
    std::optional<std::string> keptText(const std::string& file, const Kept& now) const;
    void keep(const std::string& file, Kept now, const std::string& text) const;
    mutable std::unordered_map<std::string, Kept> kept_;
};

}  // namespace engine
