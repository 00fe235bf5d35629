#include "simulation/visuals/TrackingObject.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace game {

void TrackingObject::start() {
    if (!objectForTracking && !objectForTrackingName.empty())
        objectForTracking.reset(engine::Engine::current().find(objectForTrackingName));
    baseZ_ = gameObject().position().z;
}

void TrackingObject::update() {
    auto* tracked = objectForTracking.get();
    if (!tracked) return;
    const engine::Vec3 p = tracked->position();
    // Depth stays at the start depth plus the offset, so a z offset does not add up frame after frame.
    gameObject().setPosition({p.x + offset.x, p.y + offset.y, baseZ_ + offset.z});
}

}  // namespace game
