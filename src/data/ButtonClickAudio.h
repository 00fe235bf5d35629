#pragma once
#include <string>

#include "engine/Component.h"

namespace game {

// Plays a click through the audio service whenever the button on the same object is pressed.
class ButtonClickAudio : public engine::Component {
public:
    explicit ButtonClickAudio(std::string clip = {}) : btnClickAudio(std::move(clip)) {}
    void start() override;
    void onDestroy() override;

    std::string btnClickAudio;

private:
    int listener_ = 0;
};

}  // namespace game
