/*
 * Ties a click sound to the button's signal: start connects, onDestroy disconnects, because the
 * listener captures this and must not outlive the component.
 */
#include "data/ButtonClickAudio.h"

#include "data/AudioController.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void ButtonClickAudio::start() {
    auto* button = getComponent<engine::ui::Button>();
    if (!button) return;
    listener_ = button->connectClickListener([this] {
        if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(btnClickAudio);
    });
}

void ButtonClickAudio::onDestroy() {
    listener_.disconnect();
}

}  // namespace game
