#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/anim/SplinePath.h"

namespace engine {
class Tween;
}

namespace game {

// A bird flying its path for ever, facing the way it flies, in game time.
class BirdController : public engine::Component {
public:
    engine::SplinePath path;
    float flyTime = 13;
    float delay = 0;

    void start() override;
    const std::shared_ptr<engine::Tween>& Flight() const { return flight_; }

private:
    std::shared_ptr<engine::Tween> flight_;
};

}  // namespace game
