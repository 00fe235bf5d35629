/*
 * Settles the absolute folders for data, cache and assets from the engine's configuration, and
 * names or removes files directly in the data folder. An empty setting falls back to a default.
 * The data and cache folders go through setters that also create them, while the assets folder is
 * only resolved. A folder that cannot be created is logged and its path is kept all the same.
 */
#include "engine/storage/Paths.h"

#include <filesystem>
#include <system_error>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

std::string absoluteDir(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    return ec ? dir : p.lexically_normal().string();
}

void makeDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) logError("Paths: cannot create folder " + dir + ": " + ec.message());
}

std::string defaultCacheDir() {
    std::error_code ec;
    fs::path tmp = fs::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    return (tmp / "hotel-cache").string();
}
}  // namespace

Paths::Paths(Engine& engine) {
    const EngineConfig& config = engine.config();
    setDataDir(config.dataDir.empty() ? std::string("data") : config.dataDir);
    setCacheDir(config.cacheDir.empty() ? defaultCacheDir() : config.cacheDir);
    assetsDir_ = absoluteDir(config.assetsDir.empty() ? sourceAssetsDir() : config.assetsDir);
}

std::string Paths::sourceAssetsDir() { return HOTEL_SOURCE_ASSETS; }

Paths& Paths::get() { return Engine::current().service<Paths>(); }

void Paths::setDataDir(std::string dir) {
    dataDir_ = absoluteDir(dir);
    makeDir(dataDir_);
}

void Paths::setCacheDir(std::string dir) {
    cacheDir_ = absoluteDir(dir);
    makeDir(cacheDir_);
}

std::string Paths::dataFile(const std::string& name) const { return (fs::path(dataDir_) / name).string(); }

int Paths::removeDataFiles(const std::vector<std::string>& names) const {
    int removed = 0;
    for (const auto& name : names) {
        const fs::path file(name);
        // The last two tests are needed because "." and ".." have no parent path; "saves/a.json"
        // is refused for its parent "saves".
        if (name.empty() || file.has_parent_path() || file.is_absolute() || name == "." || name == "..") {
            logError("Paths: \"" + name + "\" is not a file name of the data folder; not removed");
            continue;
        }
        std::error_code ec;
        const fs::path path = fs::path(dataDir_) / file;
        // symlink_status does not follow links, so a symbolic link is skipped like a folder or a
        // missing name, without a log line and without being counted.
        if (!fs::is_regular_file(fs::symlink_status(path, ec))) continue;
        if (fs::remove(path, ec)) ++removed;
        if (ec) logError("Paths: cannot remove " + path.string() + ": " + ec.message());
    }
    return removed;
}

}  // namespace engine
