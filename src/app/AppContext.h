#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/storage/FolderLock.h"

namespace CLI {
class App;
}

namespace game {

// The common options of every subcommand, as given on the command line.
struct AppOptions {
    std::string dataDir;              // --data; empty: the user's data folder
    std::string assetsDir;            // --assets; empty: ./assets, else the source tree's assets
    std::string deviceFile;           // --device; empty: assets/Device/default.json when it exists
    std::string backendSettingsFile;  // --backend-settings; empty: the built-in settings asset
    std::string logLevel = "error";   // --log-level; info and warning lines are asked for
};

enum class ClockMode { Manual, System };

// The parsed common options and the engine built from them.
class AppContext {
public:
    static constexpr int kUsageError = 2;
    static constexpr int kFailure = 1;
    static constexpr uint64_t kHeadlessSeed = 1;  // a headless run's seed when none is given

    // Adds --data, --assets, --device, --backend-settings and --log-level to the program.
    void addCommonOptions(CLI::App& app);
    AppOptions& options() { return options_; }
    const AppOptions& options() const { return options_; }

    // Resolves the defaults, applies the log level and checks the given paths.
    // On a bad path prints one error and returns false.
    bool prepare();
    bool prepared() const { return prepared_; }

    // The resolved paths (after prepare()).
    const std::string& dataDir() const { return options_.dataDir; }
    const std::string& cacheDir() const { return cacheDir_; }
    const std::string& assetsDir() const { return options_.assetsDir; }
    const std::string& deviceFile() const { return options_.deviceFile; }  // empty when none
    const std::string& backendSettingsFile() const { return options_.backendSettingsFile; }

    engine::EngineConfig engineConfig(ClockMode mode, uint64_t seed = kHeadlessSeed) const;
    // An engine on the resolved folders; manual clocks for headless runs, system clocks for play;
    // its draws from `seed`. Runs every setup step added with addEngineSetup on it. Null, with the
    // error printed, when the data folder is another process's (lockDataFolder).
    std::unique_ptr<engine::Engine> makeEngine(ClockMode mode, uint64_t seed = kHeadlessSeed);
    // Holds the data folder for the rest of the process and removes the temporary files that ended
    // processes left in it; false, with an error naming the folder printed, when another process
    // holds it. A folder this user may not write is used unlocked.
    bool lockDataFolder();
    void addEngineSetup(std::function<void(engine::Engine&)> step);

    // Runs a subcommand's body after prepare(); its result becomes the exit status.
    // A bad path gives kUsageError, an exception kFailure.
    void run(const std::function<int(AppContext&)>& body);
    int exitCode() const { return exitCode_; }

private:
    bool resolveAssets();
    bool resolveData();
    bool resolveFiles();

    AppOptions options_;
    std::string cacheDir_;
    std::vector<std::function<void(engine::Engine&)>> setup_;
    std::unique_ptr<engine::FolderLock> dataLock_;
    bool dataChecked_ = false;  // lockDataFolder ran and let the process go on
    bool prepared_ = false;
    int exitCode_ = 0;
};

}  // namespace game
