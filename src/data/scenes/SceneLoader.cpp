/*
 * Turns button presses into SceneController loads. The splash's Play button finds the hotel of the
 * current level and loads that hotel's scene, while OnClickLoadScene loads a scene by name. The
 * splash path also logs funnel steps: start_splash when the component starts, then end_splash and
 * play_game around the load.
 */
#include "data/scenes/SceneLoader.h"

#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/scenes/SceneController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/analytics/APIController.h"

namespace game {

namespace {

constexpr const char* kLogPrefix = "SceneLoader: ";

SceneController* sceneController() {
    auto* scenes = SceneController::Required("SceneLoader");
    if (!scenes) engine::logError(std::string(kLogPrefix) + "no SceneController");
    return scenes;
}

}  // namespace

void SceneLoader::BuildSplashScene(engine::Scene& scene) {
    auto& canvas = scene.createObject("SplashCanvas");
    canvas.createChild("Title").addComponent<engine::ui::Text>("Hotel");
    auto& play = canvas.createChild(kPlayButton);
    auto& button = play.addComponent<engine::ui::Button>();
    auto& loader = play.addComponent<SceneLoader>();
    loader.isSplash = true;
    engine::Weak<SceneLoader> weak(loader);
    // Holds the loader weakly, so a click that arrives after it is destroyed does nothing instead
    // of using a dead pointer.
    button.addClickListener([weak] {
        if (auto* l = weak.get()) l->OnClickSplashPlayBtn();
    });
}

void SceneLoader::start() {
    if (isSplash)
        if (auto* api = APIController::TryInstance()) api->LogLoadingFunnel(FunnelLoadingType::start_splash);
}

void SceneLoader::OnClickLoadScene(const std::string& sceneName) {
    if (auto* scenes = sceneController()) scenes->LoadScene(sceneName, saveData);
}

void SceneLoader::OnClickSplashPlayBtn() {
    if (pressed_) return;
    auto* levels = LevelDataController::Required("SceneLoader");
    auto* hotels = HotelDataController::Required("SceneLoader");
    const HotelData* hotel = nullptr;
    if (levels && levels->currentLevel && hotels) hotel = hotels->GetHotelDataById(levels->currentLevel->chapter);
    if (!hotel) {
        engine::logError(std::string(kLogPrefix) + "no current level or hotel to load");
        return;
    }
    auto* scenes = sceneController();
    if (!scenes) return;
    // Set after the lookups, so a press that found no level, hotel or controller can be tried
    // again; from here on, further presses return at the top.
    pressed_ = true;
    if (auto* button = getComponent<engine::ui::Button>()) button->setInteractable(false);
    auto* api = APIController::TryInstance();
    // Logged before LoadScene, which itself logs start_loading for the first hotel, so the steps
    // stay in order.
    if (api) api->LogLoadingFunnel(FunnelLoadingType::end_splash);
    scenes->LoadScene(hotel->sceneName, false);
    if (api) api->LogFunnel(FunnelType::play_game, true);
}

}  // namespace game
