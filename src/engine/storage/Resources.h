#pragma once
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
    mutable std::mutex foundMutex_;
    mutable std::unordered_map<std::string, std::string> found_;
    mutable bool missingReported_ = false;
};

}  // namespace engine
