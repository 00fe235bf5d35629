#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Keeps its object at another object's x and y plus an offset.
class TrackingObject : public engine::Component {
public:
    engine::Weak<engine::GameObject> objectForTracking;
    std::string objectForTrackingName;  // looked up at start when no object is set
    engine::Vec3 offset;

    void start() override;
    void update() override;

private:
    float baseZ_ = 0;
};

}  // namespace game
