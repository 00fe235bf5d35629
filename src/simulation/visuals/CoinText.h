#pragma once
#include "engine/Component.h"
#include "engine/util/Math.h"

namespace engine::ui {
class Text;
}

namespace game {

// The floating "+$n" label over a guest: punches its scale, rises, fades out, then destroys its object.
// Its tweens are bound to the object and its label, so they stop when either is destroyed.
class CoinText : public engine::Component {
public:
    engine::ui::Text* targetTextMesh = nullptr;  // taken from the same object when not set
    float duration = 1.2f;
    float moveUpDistance = 2;
    engine::Vec3 punchScaleAmount{1.5f, 1.5f, 1.5f};
    engine::Color positiveColor{0, 1, 0, 1};

    void PlayEffect(int amount);

    void awake() override;

    // A damped wobble from 0 to 1: overshoots and settles on 1 at the end.
    static float Wobble(float t);
};

}  // namespace game
