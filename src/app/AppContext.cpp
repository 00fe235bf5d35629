/*
 * Turns the common command-line options into checked paths and builds engines on them. A
 * subcommand enters through run, which calls prepare to set the log level and resolve the folders
 * and files in place, then calls the body and keeps its result as the exit code. The body can call
 * makeEngine, which takes the data folder's lock before the engine exists and then applies the
 * stored setup steps. prepare and lockDataFolder remember their success, so later calls return at
 * once.
 */
#include "app/AppContext.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/storage/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/Log.h"

namespace game {

namespace fs = std::filesystem;

namespace {

void usageError(const std::string& text) { std::cerr << "hotel: error: " << text << '\n'; }

// An empty variable counts as unset. XDG_DATA_HOME=/d gives /d/hotel; with only HOME=/home/u the
// result is /home/u/.local/share/hotel; with neither it is hotel-data under the current folder.
std::string defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return (fs::path(xdg) / "hotel").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "hotel").string();
    return (fs::current_path() / "hotel-data").string();
}

// The error_code overload makes a path that can't be examined answer false instead of throwing.
bool isFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

void AppContext::addCommonOptions(CLI::App& app) {
    app.option_defaults()->always_capture_default();
    app.add_option("--data", options_.dataDir, "Persistent data folder (default: the user's data folder)");
    app.add_option("--assets", options_.assetsDir, "Assets folder (default: ./assets, else the source tree's assets)");
    app.add_option("--device", options_.deviceFile, "Device profile JSON (default: assets/Device/default.json)");
    app.add_option("--backend-settings", options_.backendSettingsFile, "Backend client settings file");
    // The check's own description is blanked because type_name already lists the levels in the
    // help text.
    app.add_option("--log-level", options_.logLevel, "What the log prints besides the game")
        ->check(CLI::IsMember({"debug", "info", "warning", "error", "none"}).description(""))
        ->type_name("debug|info|warning|error|none")
        ->capture_default_str();
}

bool AppContext::resolveAssets() {
    std::error_code ec;
    if (options_.assetsDir.empty()) {
        // A local assets folder is stored as an absolute path, so a later change of the working
        // folder doesn't affect it.
        options_.assetsDir = fs::is_directory("assets", ec) ? fs::absolute("assets").string() : engine::Paths::sourceAssetsDir();
    }
    if (!fs::is_directory(options_.assetsDir, ec)) {
        usageError("assets folder not found: " + options_.assetsDir);
        return false;
    }
    return true;
}

bool AppContext::resolveData() {
    if (options_.dataDir.empty()) options_.dataDir = defaultDataDir();
    cacheDir_ = (fs::path(options_.dataDir) / "cache").string();
    std::error_code ec;
    // The cache folder lies inside the data folder, so this one call creates both.
    fs::create_directories(cacheDir_, ec);
    if (ec || !fs::is_directory(options_.dataDir)) {
        usageError("data folder can't be used: " + options_.dataDir + (ec ? " (" + ec.message() + ")" : ""));
        return false;
    }
    return true;
}

bool AppContext::resolveFiles() {
    if (options_.deviceFile.empty()) {
        auto fallback = (fs::path(options_.assetsDir) / "Device" / "default.json").string();
        // A missing default profile is no error and leaves deviceFile empty; a missing file named
        // with --device is refused below.
        if (isFile(fallback)) options_.deviceFile = fallback;
    } else if (!isFile(options_.deviceFile)) {
        usageError("device profile not found: " + options_.deviceFile);
        return false;
    }
    if (!options_.backendSettingsFile.empty() && !isFile(options_.backendSettingsFile)) {
        usageError("backend settings file not found: " + options_.backendSettingsFile);
        return false;
    }
    return true;
}

bool AppContext::prepare() {
    if (prepared_) return true;
    engine::LogLevel level = engine::LogLevel::Info;
    if (!engine::Log::parseLevel(options_.logLevel, level)) {
        usageError("unknown log level: " + options_.logLevel);
        return false;
    }
    engine::Log::setLevel(level);
    // The order matters: resolveFiles looks for the default device profile in the folder
    // resolveAssets settled on. The first failure stops the chain, so a single error is printed.
    if (!resolveAssets() || !resolveData() || !resolveFiles()) return false;
    prepared_ = true;
    return true;
}

engine::EngineConfig AppContext::engineConfig(ClockMode mode, uint64_t seed) const {
    engine::EngineConfig config;
    config.randomSeed = seed;
    config.dataDir = options_.dataDir;
    config.cacheDir = cacheDir_;
    config.assetsDir = options_.assetsDir;
    config.manualClocks = mode == ClockMode::Manual;
    config.deferFileWrites = true;
    return config;
}

bool AppContext::lockDataFolder() {
    if (dataChecked_) return true;
    engine::FolderLock::Refusal refusal = engine::FolderLock::Refusal::None;
    std::string why;
    dataLock_ = engine::FolderLock::Acquire(options_.dataDir, refusal, why);
    // Only a folder held by another process stops the run. Any other refusal leaves dataLock_ null
    // and goes on with a warning.
    if (refusal == engine::FolderLock::Refusal::InUse) {
        usageError("the data folder " + options_.dataDir + " is in use by another hotel process; only one may use it at a time");
        return false;
    }
    if (!dataLock_) engine::logWarning("hotel: the data folder is used unlocked: " + why);
    // Cleaning waits until the in-use check has passed, so the files of a process holding the
    // folder are left alone.
    if (int removed = engine::AtomicFile::removeStaleTemporaries(options_.dataDir, true))
        engine::log("hotel: removed " + std::to_string(removed) + " temporary files of ended processes from " + options_.dataDir);
    dataChecked_ = true;
    return true;
}

std::unique_ptr<engine::Engine> AppContext::makeEngine(ClockMode mode, uint64_t seed) {
    if (!lockDataFolder()) return nullptr;
    auto engine = std::make_unique<engine::Engine>(engineConfig(mode, seed));
    // Steps run in the order they were added, before the caller sees the engine. A step added
    // later doesn't reach engines already made.
    for (const auto& step : setup_) step(*engine);
    return engine;
}

void AppContext::addEngineSetup(std::function<void(engine::Engine&)> step) { setup_.push_back(std::move(step)); }

void AppContext::run(const std::function<int(AppContext&)>& body) {
    if (!prepare()) {
        exitCode_ = kUsageError;
        return;
    }
    try {
        exitCode_ = body(*this);
    } catch (const std::exception& e) {
        engine::logError(std::string("hotel: ") + e.what());
        exitCode_ = kFailure;
    }
}

}  // namespace game
