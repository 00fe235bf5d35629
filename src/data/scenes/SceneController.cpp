/*
 * Runs one scene change at a time as a coroutine. LoadScene sets loading_ and starts loadRoutine,
 * which brings the overlay in, unloads the old scene, loads the new one, makes it active and
 * removes the overlay, while bar_ carries the progress through both halves. The flag drops after
 * the overlay step, and a request stored in next_ then starts through LoadScene again.
 */
#include "data/scenes/SceneController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/scenes/LoadSceneController.h"
#include "data/scenes/SceneLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/analytics/APIController.h"

namespace game {

namespace {

constexpr const char* kLogPrefix = "SceneController: ";

void loadingFunnel(FunnelLoadingType step) {
    if (auto* api = APIController::TryInstance()) api->LogLoadingFunnel(step);
}

}  // namespace

void SceneController::RegisterScenes(engine::Engine& engine) {
    engine.registerScene(kLoadingScene, LoadSceneController::BuildScene);
    engine.registerScene(kSplashScene, SceneLoader::BuildSplashScene);
}

// A root object is kept across scene loads because loadRoutine, started on this component, has to
// go on while the scene that was active is unloaded.
void SceneController::onRegistered() {
    engine::Time::setTimeScale(1);
    if (!gameObject().parent()) engine::Engine::current().dontDestroyOnLoad(gameObject());
}

// With bar 0.12 and unload progress 0.9 the result is min(0.18, 0.45) = 0.18; with progress 0.3 it
// is min(0.18, 0.15) = 0.15.
float SceneController::UnloadBar(float bar, float unloadProgress) {
    return std::min(bar + kUnloadStep, unloadProgress * 0.5f);
}

void SceneController::LoadScene(const std::string& sceneName, bool saveData, bool /*isCurrentAddressable*/,
                                bool /*isNextAddressable*/) {
    if (loading_) {
        engine::logWarning(std::string(kLogPrefix) + "a load is running; " + sceneName + " is not loaded");
        return;
    }
    if (sceneName == kFirstHotelScene) loadingFunnel(FunnelLoadingType::start_loading);
    if (saveData)
        if (auto* data = DataController::Required("SceneController"); data && data->HasGameData()) data->SaveData();
    loading_ = true;
    startRoutine(loadRoutine(sceneName));
}

void SceneController::LoadSceneAfterRunning(const std::string& sceneName, bool saveData) {
    if (!loading_) {
        LoadScene(sceneName, saveData);
        return;
    }
    engine::log(std::string(kLogPrefix) + "a load is running; " + sceneName + " loads after it");
    // saveData is kept with the name, so any save happens when the waiting load starts, not when
    // it is requested.
    next_ = Request{sceneName, saveData};
}

std::string SceneController::targetFor(const std::string& sceneName) const {
    auto& engine = engine::Engine::current();
    if (engine.hasScene(sceneName)) return sceneName;
    engine::logError(std::string(kLogPrefix) + "unknown scene '" + sceneName + "'; back to the splash");
    return kSplashScene;
}

void SceneController::showBar(LoadSceneController* overlay, float value) {
    // Stored even when the overlay is gone, since the unload loop in loadRoutine reads bar_ to
    // decide when to stop.
    bar_ = value;
    if (overlay) overlay->UpdateLoadingBar(value);
}

// Takes the name by value: the routine outlives the call that started it, and a reference could
// dangle after a co_await.
engine::Routine SceneController::loadRoutine(std::string sceneName) {
    auto& engine = engine::Engine::current();
    std::string target = targetFor(sceneName);
    std::string leaving = engine.activeScene() ? engine.activeScene()->name() : std::string();
    bar_ = 0;

    auto overlayOp = engine.loadSceneAsync(kLoadingScene, engine::LoadSceneMode::Additive);
    while (!overlayOp->isDone) co_await engine::waitRealtime(kPoll);
    engine::Weak<LoadSceneController> overlay(engine.findObjectOfType<LoadSceneController>());
    co_await engine::waitRealtime(kOverlayIn);

    std::shared_ptr<engine::AsyncOperation> unloadOp;
    if (!leaving.empty() && leaving != kLoadingScene && engine.sceneByName(leaving))
        unloadOp = engine.unloadSceneAsync(leaving);
    co_await engine::waitRealtime(kPoll);
    showBar(overlay.get(), 0);
    while (unloadOp && !unloadOp->isDone && bar_ < 0.5f) {
        co_await engine::waitRealtime(kPoll);
        showBar(overlay.get(), UnloadBar(bar_, unloadOp->progress));
    }

    auto loadOp = engine.loadSceneAsync(target, engine::LoadSceneMode::Additive);
    co_await engine::waitRealtime(kPoll);
    while (true) {
        // Swaps to the splash at most once, because target then equals kSplashScene; if the splash
        // fails as well, the loop ends with failed still set.
        if (loadOp->isDone && loadOp->failed && target != kSplashScene && engine.hasScene(kSplashScene)) {
            engine::logError(std::string(kLogPrefix) + "cannot load '" + target + "': " + loadOp->error +
                             "; back to the splash");
            target = kSplashScene;
            loadOp = engine.loadSceneAsync(target, engine::LoadSceneMode::Additive);
        }
        // Keeps the bar from going back: a load at 0.6 shows 0.8, and if the splash then replaces
        // it at progress 0, LoadBar gives 0.5 and the bar stays at 0.8.
        showBar(overlay.get(), std::max(bar_, LoadBar(loadOp->progress)));
        if (loadOp->isDone) break;
        co_await engine::waitRealtime(kPoll);
    }

    bool loaded = !loadOp->failed && engine.setActiveScene(target);
    if (!loaded) engine::logError(std::string(kLogPrefix) + "no scene could be loaded behind the overlay");
    if (auto* o = overlay.get()) {
        o->Fade(1, 0, 0.5f);
        o->PlayEndAnimation();
    }
    co_await engine::waitRealtime(kOverlayOut);

    if (engine.sceneByName(kLoadingScene)) {
        auto overlayUnload = engine.unloadSceneAsync(kLoadingScene);
        while (!overlayUnload->isDone) co_await engine::nextFrame();
    }
    loadedScene_ = loaded ? target : std::string();
    // Must come before the LoadScene call below, which refuses requests while the flag is set.
    loading_ = false;
    if (loaded && target == kFirstHotelScene) {
        loadingFunnel(FunnelLoadingType::end_loading);
        loadingFunnel(FunnelLoadingType::hotel_1);
    }
    if (next_) {
        // Moved out and cleared first, so next_ is free for a request made during the load about
        // to start.
        const auto request = std::move(*next_);
        next_.reset();
        LoadScene(request.sceneName, request.saveData);
    }
}

}  // namespace game
