/*
 * Registers a scene builder for each hotel in the table whose layout loads, and fills a scene when
 * the engine calls that builder. The layout is loaded once to test it and again at each build, so
 * nothing is kept in between.
 */
#include "app/HotelSceneBuilder.h"

#include "data/tables/HotelDataController.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "screens/HotelScreens.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/SceneLayout.h"

namespace app {

void HotelSceneBuilder::Build(engine::Scene& scene, const std::string& sceneName) {
    auto layout = game::SceneLayout::Load(sceneName);
    if (!layout) return;
    game::LevelSceneBuilder::Build(scene, *layout);
    game::HotelScreens::Build(scene);
}

bool HotelSceneBuilder::Register(engine::Engine& engine, const std::string& sceneName) {
    if (sceneName.empty()) return false;
    if (!game::SceneLayout::Load(sceneName)) return false;
    // The name is captured by value because the builder outlives this call.
    engine.registerScene(sceneName, [sceneName](engine::Scene& scene) { Build(scene, sceneName); });
    return true;
}

int HotelSceneBuilder::RegisterHotels(engine::Engine& engine) {
    auto* hotels = game::HotelDataController::TryInstance();
    if (!hotels) {
        engine::logError("HotelSceneBuilder: the hotel table is not registered");
        return 0;
    }
    int count = 0;
    // Null entries and hotels whose registration fails are left out of the count.
    for (const auto& hotel : hotels->hotelsData)
        if (hotel && Register(engine, hotel->sceneName)) ++count;
    return count;
}

}  // namespace app
