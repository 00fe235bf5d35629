#pragma once
#include <memory>
#include <string>

#include "backend/timers/TavriDuration.h"

namespace backend {

// The mini-game level timer; nothing starts it, it only loads and saves its copy.
class TavriLevelMiniGameDuration : public TavriDuration {
public:
    TavriLevelMiniGameDuration() : TavriDuration("tavri_level_mini_game_duration", TavriDurationMode::SingleKey, true) {}
    static TavriLevelMiniGameDuration& GetInstance();
};

}  // namespace backend
