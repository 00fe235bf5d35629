#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/Singleton.h"

namespace engine {
class Engine;
struct AsyncOperation;
}  // namespace engine

namespace game {

class LoadSceneController;

// Every change of scene: the "Loading" overlay covers the screen while the old scene unloads and
// the new one loads, with a two-half progress bar; all waits run in real time. An unknown scene
// name is logged and the player is taken to the splash instead.
class SceneController : public engine::Singleton<SceneController> {
public:
    static constexpr const char* kLoadingScene = "Loading";
    static constexpr const char* kSplashScene = "Splash";
    static constexpr const char* kFirstHotelScene = "Hotel_1";
    static constexpr double kPoll = 0.1;
    static constexpr double kOverlayIn = 1.66;
    static constexpr double kOverlayOut = 1.33;
    static constexpr float kUnloadStep = 0.06f;

    // Registers the builders of the "Splash" and "Loading" scenes.
    static void RegisterScenes(engine::Engine& engine);

    // The addressable flags are accepted and not used.
    void LoadScene(const std::string& sceneName, bool saveData, bool isCurrentAddressable = true,
                   bool isNextAddressable = true);
    // Loads now, or once the running load has ended (the last such request wins).
    void LoadSceneAfterRunning(const std::string& sceneName, bool saveData);
    bool IsLoading() const { return loading_; }
    // The bar's value in the running load (0..1).
    float BarValue() const { return bar_; }
    // The scene the last load ended on.
    const std::string& LoadedScene() const { return loadedScene_; }

    // One step of the first half: up by at most 0.06, never past half the unload's progress.
    static float UnloadBar(float bar, float unloadProgress);
    static float LoadBar(float loadProgress) { return 0.5f + loadProgress * 0.5f; }

protected:
    void onRegistered() override;

private:
    engine::Routine loadRoutine(std::string sceneName);
    void showBar(LoadSceneController* overlay, float value);
    std::string targetFor(const std::string& sceneName) const;

    bool loading_ = false;
    struct Request {
        std::string sceneName;
        bool saveData = false;
    };
    std::optional<Request> next_;  // the load that waits for the running one
    float bar_ = 0;
    std::string loadedScene_;
};

}  // namespace game
