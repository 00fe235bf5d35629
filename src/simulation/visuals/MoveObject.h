#pragma once
#include "engine/Component.h"

namespace game {

enum class MoveType : int { Spin = 0 };

// Spins its object about its forward axis.
class MoveObject : public engine::Component {
public:
    MoveType movementType = MoveType::Spin;
    float speed = 0;  // degrees per second
    float isFlip = 1;
    // Set on objects mirrored in the scene: they spin the positive way; every other object spins the negative way.
    bool mirrored = false;

    void start() override;
    void update() override;
};

}  // namespace game
