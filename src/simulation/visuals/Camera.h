#pragma once
#include "engine/Component.h"

namespace game {

// The scene's camera: an orthographic view centred on its object's position.
class Camera : public engine::Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float orthographicSize = 5;

    // The camera tagged "MainCamera", else the first camera of the loaded scenes; null when none.
    static Camera* Main();
};

}  // namespace game
