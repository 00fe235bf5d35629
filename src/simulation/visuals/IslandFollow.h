#pragma once
#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

namespace game {

// Follows an island of a scroll view by a fraction of its horizontal offset.
class IslandFollow : public engine::Component {
public:
    static constexpr float kClamp = 100;

    engine::Weak<engine::GameObject> island;  // a rectangle inside the scroll view
    float followRatio = 0.5f;

    // Bound to the scroll view's value-changed event.
    void OnScrollValueChanged(engine::Vec3 value);
};

}  // namespace game
