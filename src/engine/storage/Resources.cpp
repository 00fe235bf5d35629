/*
 * Finds and reads text files by a relative path below the assets folder and refuses paths that
 * lead out of it. loadText() starts from a remembered location, compares the file's present
 * identity with the one kept beside its text, and reads from disk only when they differ or nothing
 * is kept. The maps found_ and kept_ are filled by const methods and share foundMutex_, which is
 * held for the map access and not while a file is read.
 */
#include "engine/storage/Resources.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/storage/AtomicFile.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/storage/Paths.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

bool isRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Relative, no "..", no NUL: the only asset paths accepted.
bool safeRelative(const std::string& path) {
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    fs::path p(path);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    // Compared part by part, so "a..b" passes, while "a/../b" is refused even though it would stay
    // inside.
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

}  // namespace

bool Resources::inside(const std::string& p) const {
    // The root is resolved once: every asset path of the run is checked against the same folder.
    std::call_once(canonicalOnce_, [this] {
        std::error_code ec;
        fs::path r = fs::weakly_canonical(root_, ec);
        if (!ec) canonicalRoot_ = r.string();
    });
    // The root is resolved a single time, so when that fails every later check refuses too.
    if (canonicalRoot_.empty()) return false;
    std::error_code ec;
    // weakly_canonical accepts a path whose end does not exist, which resolve() needs because it
    // checks names before an extension is added.
    fs::path c = fs::weakly_canonical(p, ec);
    if (ec) return false;
    // For the root /x/assets, /x/assets2/f gives ../assets2/f and is refused, where a comparison
    // of leading text would let it through.
    auto rel = c.lexically_relative(canonicalRoot_);
    return !rel.empty() && *rel.begin() != "..";
}

Resources::Resources(Engine& engine) : root_(engine.service<Paths>().assetsDir()) {}

Resources& Resources::get() { return Engine::current().service<Resources>(); }

bool Resources::rootMissing() const {
    std::error_code ec;
    if (fs::is_directory(root_, ec)) return false;
    if (!missingReported_) {
        missingReported_ = true;
        logError("Resources: the assets folder " + root_ + " does not exist; no text asset can be loaded");
    }
    return true;
}

std::optional<std::string> Resources::resolve(const std::string& path) const {
    if (!safeRelative(path)) {
        logError("Resources: refused asset path '" + path + "' (it leaves the assets folder)");
        return std::nullopt;
    }
    fs::path full = fs::path(root_) / path;
    if (!inside(full.string())) {
        logError("Resources: refused asset path '" + path + "' (it leaves the assets folder)");
        return std::nullopt;
    }
    return full.string();
}

std::optional<std::string> Resources::foundBefore(const std::string& path) const {
    std::lock_guard lock(foundMutex_);
    if (auto it = found_.find(path); it != found_.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> Resources::findFile(const std::string& path) const {
    if (path.empty() || rootMissing()) return std::nullopt;
    if (auto file = foundBefore(path)) return file;
    auto full = resolve(path);
    if (!full) return std::nullopt;
    // The first match wins: with both hotel_1.json and hotel_1.txt present, hotel_1 means the
    // .json file. A miss is not remembered.
    for (const char* ext : {"", ".json", ".txt"}) {
        fs::path candidate = *full + ext;
        // Checked again because the name with its extension may itself be a symbolic link to a
        // file elsewhere.
        if (isRegularFile(candidate) && inside(candidate.string())) {
            std::lock_guard lock(foundMutex_);
            return found_.emplace(path, candidate.string()).first->second;
        }
    }
    return std::nullopt;
}

std::optional<Resources::Kept> Resources::identity(const std::string& file) {
    struct stat info {};
    // stat follows symbolic links, so the identity is that of the target file. The text stays
    // empty here and plays no part in comparing identities.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    auto nanos = [](const timespec& t) { return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec; };
    Kept k;
    k.device = static_cast<uint64_t>(info.st_dev);
    k.inode = static_cast<uint64_t>(info.st_ino);
    k.size = static_cast<int64_t>(info.st_size);
    k.modified = nanos(info.st_mtim);
    k.changed = nanos(info.st_ctim);
    return k;
}

std::optional<std::string> Resources::keptText(const std::string& file, const Kept& now) const {
    std::lock_guard lock(foundMutex_);
    auto it = kept_.find(file);
    if (it == kept_.end() || !(it->second == now)) return std::nullopt;
    return it->second.text;
}

void Resources::keep(const std::string& file, Kept now, const std::string& text) const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t wall = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
    constexpr int64_t kNanos = 1000000000;
    // Of a file modified at second 10, a read at 11.5 is not kept and one at 12 is. A modification
    // time in the future gives a negative age and is not kept either.
    if (wall - now.modified < kSettledSeconds * kNanos) return;
    now.text = text;
    std::lock_guard lock(foundMutex_);
    kept_[file] = std::move(now);
}

std::optional<std::string> Resources::loadText(const std::string& path) const {
    // A file found before and still there: the root is there too, and its text may be kept.
    std::optional<std::string> file = foundBefore(path);
    std::optional<Kept> now;
    if (file) now = identity(*file);
    if (now) {
        if (auto text = keptText(*file, *now)) return text;
    } else {
        file = findFile(path);
        if (!file) return std::nullopt;
        now = identity(*file);
    }
    std::string error;
    // The identity was taken before this read. If the file changes in between, newer text is kept
    // under the older identity, and the next call sees the mismatch and reads again; the other
    // order could keep old text as current.
    auto text = AtomicFile::read(*file, &error);
    if (!text) logError("Resources: " + error);
    else if (now) keep(*file, *now, *text);
    return text;
}

bool Resources::exists(const std::string& path) const { return findFile(path).has_value(); }

std::vector<std::string> Resources::listFolder(const std::string& folder) const {
    std::vector<std::string> names;
    if (rootMissing()) return names;
    std::optional<std::string> dir = folder.empty() ? std::optional<std::string>(root_) : resolve(folder);
    if (!dir) return names;
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec))
        if (isRegularFile(it->path()) && it->path().filename().string().front() != '.')
            names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    // unique drops only neighbours, so the sorting must come first: a.json and a.txt both give
    // "a", which is listed once.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace engine
