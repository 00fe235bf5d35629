#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Engine;
class Scene;
struct AsyncOperation;
}  // namespace engine

namespace game {

class AfterLoadInitialiser;
class DataController;

struct StartupOptions {
    std::string deviceFile;                          // device profile; empty: none
    std::optional<std::string> backendSettingsFile;  // none: the built-in settings asset
    std::function<void(engine::Engine&)> registerScenes;  // the hotel scenes, once the tables are up
    double splashBoundSeconds = 120;                 // real time RunToSplash waits at most
    // On manual clocks: hold the clocks while a transfer is in flight, so a headless start-up takes
    // the same frames however fast the machine's network answers (bounded by the machine's time).
    bool holdClocksForTransfers = false;
    double transferHoldSeconds = 60;
};

// The program's start-up, from the hooks before the first scene to the splash:
//  1. the device profile, the backend client and its one client object, AppMetrica's minimal activation;
//  2. the first scene ("Startup") with APIController and the persistent services; once it has
//     loaded, the backend client fetches its configuration and logs in;
//  3. APIController runs the app-set id, AppMetrica, the consent flow and Firebase's start;
//  4. Firebase's hand-over creates the data controllers (persistent, so they survive the loader)
//     and asks the scene loader for "Splash" behind "Loading"; the save loads 500 ms later.
class StartupChain {
public:
    static constexpr const char* kFirstScene = "Startup";
    static constexpr const char* kServicesObject = "Services";
    static constexpr const char* kGameServicesObject = "GameServices";
    static constexpr const char* kAttributionObject = "Adjust";

    StartupChain(engine::Engine& engine, StartupOptions options);
    ~StartupChain();
    StartupChain(const StartupChain&) = delete;
    StartupChain& operator=(const StartupChain&) = delete;

    // The hooks before the first scene, then the first scene's load; false with `error` set when the
    // device profile cannot be applied.
    bool Begin(std::string& error);
    // Once per frame after Begin: the backend client's start once the first scene has loaded.
    void Poll();
    bool FirstSceneLoaded() const;
    // Begin, then frames of `frameSeconds` until the splash is up; false with `error` set when the
    // bound passes first.
    bool RunToSplash(std::string& error, double frameSeconds = 1.0 / 60.0);

    // "Splash" is the active scene, no load runs and the save record is loaded.
    static bool SplashIsUp();
    // Every service of the composition root is registered; false with `error` naming the missing
    // ones (and logged) otherwise. RunToSplash ends with it.
    static bool CheckServices(std::string& error);
    // Registers the first scene, "Splash" and "Loading".
    void RegisterScenes();
    // The first scene: the persistent services and APIController, in GameServices' order.
    static void BuildFirstScene(engine::Scene& scene);
    // The data, live and ads services on one persistent object, in GameServices' order, wired.
    static void CreateGameServices(engine::Engine& engine);
    // What the data and live services take from the folders above them: the ads, notification and
    // event initialisers after a load, the store catalogue of the daily market, the reward panel of
    // the shop's packs.
    static void WireGameServices(DataController& save);
    // The ads, notification and event initialisers the save runs once it has loaded; each throws
    // when its service is not registered, which fails the load.
    static std::unique_ptr<AfterLoadInitialiser> AfterLoadInitialisers();
    // FirebaseServiceController's view of the game (progress, record, wipe, splash) and the
    // sign-in overlay's follow-up.
    static void WireGameState(std::function<void(engine::Engine&)> registerScenes);

private:
    engine::Engine& engine_;
    StartupOptions options_;
    std::shared_ptr<engine::AsyncOperation> firstScene_;
    bool runtimeInitialized_ = false;
};

}  // namespace game
