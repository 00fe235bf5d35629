#pragma once
#include "engine/Component.h"

namespace game {

// Routes taps to a canvas; only one should be enabled at a time. The input module is the
// standalone touch/mouse reader that feeds it.
class EventSystem : public engine::Component {
public:
    bool standaloneInputModuleEnabled = false;
    // Another enabled event system in the loaded scenes, besides `except`.
    static bool OtherEnabledExists(const EventSystem* except);
};

}  // namespace game
