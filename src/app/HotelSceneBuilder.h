#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace app {

// Registers the hotel scenes: each builds its level objects from its layout under assets/Scenes/,
// then its screens (HotelScreens).
class HotelSceneBuilder {
public:
    // One scene per name; false (logged) for a name without a readable layout.
    static bool Register(engine::Engine& engine, const std::string& sceneName);
    // Every hotel of the registered hotel table; the number registered.
    static int RegisterHotels(engine::Engine& engine);
    // Builds a scene from its layout; nothing but a logged error when the layout cannot be read.
    static void Build(engine::Scene& scene, const std::string& sceneName);
};

}  // namespace app
