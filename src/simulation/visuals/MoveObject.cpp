/*
 * Fixes the spin direction at start, then turns the object by speed times frame time in each
 * update.
 */
#include "simulation/visuals/MoveObject.h"

#include "engine/Engine.h"

namespace game {

void MoveObject::start() { isFlip = mirrored ? 1.f : -1.f; }

void MoveObject::update() {
    if (movementType != MoveType::Spin) return;
    transform().rotation += speed * isFlip * static_cast<float>(engine::Time::deltaTime());
}

}  // namespace game
