/*
 * Starts one endless eased tween along the path when the component starts, and keeps its handle
 * for Flight().
 */
#include "simulation/visuals/BirdController.h"

#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"

namespace game {

void BirdController::start() {
    flight_ = engine::Tweens::get().path(gameObject(), path, flyTime, true);
    flight_->setEase(engine::Ease::InOutQuad).setDelay(delay).setLoops(-1).setTimeMode(engine::TimeMode::Game);
}

}  // namespace game
