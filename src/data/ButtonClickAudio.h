#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace game {

// Plays a click through the audio service whenever the button on the same object is pressed.
class ButtonClickAudio : public engine::Component {
public:
    explicit ButtonClickAudio(std::string clip = {}) : btnClickAudio(std::move(clip)) {}
    void start() override;
    void onDestroy() override;

    std::string btnClickAudio;

private:
    engine::Connection listener_;
};

}  // namespace game
