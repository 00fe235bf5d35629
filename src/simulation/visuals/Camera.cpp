/*
 * Finds the camera to use: tagged objects come first, and those without a Camera component are
 * skipped.
 */
#include "simulation/visuals/Camera.h"

#include "engine/Engine.h"

namespace game {

Camera* Camera::Main() {
    auto& engine = engine::Engine::current();
    for (auto* object : engine.findWithTag(kMainTag))
        if (auto* camera = object->getComponent<Camera>()) return camera;
    return engine.findObjectOfType<Camera>();
}

}  // namespace game
