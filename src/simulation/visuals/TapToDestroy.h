#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace engine {
class Selectable;
}

namespace game {

// Destroys its object on the first press of the primary pointer more than 0.5 s of game time after it started.
// Presses arrive through PointerDown and, when the object has a Selectable, its taps.
class TapToDestroy : public engine::Component {
public:
    static constexpr double kGuard = 0.5;

    float timeStamp = 0;

    void start() override;
    void onDestroy() override;
    // The primary pointer went down.
    void PointerDown();

private:
    engine::Weak<engine::Selectable> selectable_;
    engine::Connection tapListener_;
};

}  // namespace game
