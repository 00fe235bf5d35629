/*
 * Plays a floating money label: a scale wobble, a rise and a late fade, after which the object is
 * destroyed.
 */
#include "simulation/visuals/CoinText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Text.h"

namespace game {

float CoinText::Wobble(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The cosine swings one and a half times while its weight shrinks to 0: t = 0 gives 0, 1/3
    // gives about 1.67, 2/3 gives about 0.67 and 1 gives 1.
    return 1.0f - (1.0f - t) * std::cos(3.0f * std::numbers::pi_v<float> * t);
}

void CoinText::awake() {
    if (!targetTextMesh) targetTextMesh = getComponent<engine::ui::Text>();
}

void CoinText::PlayEffect(int amount) {
    auto& tweens = engine::Tweens::get();
    auto& self = gameObject();
    // A replay first ends the tweens of the previous one, which would otherwise keep writing
    // scale, position and colour.
    tweens.kill(self);
    if (targetTextMesh) tweens.kill(*targetTextMesh);
    self.transform().localScale = {1, 1, 1};

    const engine::Vec3 punch = punchScaleAmount;
    engine::GameObject* object = &self;
    tweens.value(0, 1, 0.3, [object, punch](float p) {
        object->transform().localScale = engine::Vec3::lerp({1, 1, 1}, punch, Wobble(p));
    })->bindTo(self);
    tweens.move(self, self.position() + engine::Vec3(0, moveUpDistance, 0), duration)->setEase(engine::Ease::OutQuad);

    if (!targetTextMesh) {
        engine::destroy(self, duration);
        return;
    }
    targetTextMesh->setText("+$" + std::to_string(amount));
    engine::Color c = positiveColor;
    c.a = 1;
    targetTextMesh->setColor(c);
    // With a duration of 1.2 s the fade waits 0.48 s and runs 0.72 s, ending together with the
    // rise.
    tweens.fade(*targetTextMesh, 0, 0.6 * duration)
        ->setDelay(0.4 * duration)
        .setEase(engine::Ease::InQuad)
        .onComplete([object] {
            if (!object->isDestroyed()) engine::destroy(*object);
        });
}

}  // namespace game
