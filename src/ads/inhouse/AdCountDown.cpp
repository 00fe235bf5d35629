/*
 * Draws a countdown in one-second steps; Tick returns the real-time wait before the next one.
 */
#include "ads/inhouse/AdCountDown.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {
constexpr double kStepSeconds = 1;
}  // namespace

engine::WaitRealtime AdCountDown::Tick() {
    // Drawn before elapsed advances: with wait 5 the first Tick shows 5 and a full circle, the
    // second 4 and 0.8.
    if (text) text->setText(std::to_string(static_cast<int>(wait - elapsed)));
    if (circle) circle->setFillAmount(1 - elapsed / wait);
    elapsed += static_cast<float>(kStepSeconds);
    return engine::waitRealtime(kStepSeconds);
}

void AdCountDown::Clear() {
    if (circle) circle->gameObject().setActive(false);
    if (text) text->setText("");
}

}  // namespace game
