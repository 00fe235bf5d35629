#pragma once
#include <memory>
#include <string>

#include "backend/timers/TavriDuration.h"

namespace backend {

// The level timer behind level_log; one level at a time, saved across launches.
class TavriLevelDuration : public TavriDuration {
public:
    TavriLevelDuration() : TavriDuration("tavri_level_duration", TavriDurationMode::SingleKey, true) {}
    static TavriLevelDuration& GetInstance();
    static void StartLevel(const std::string& level) { GetInstance().Start(level); }
    static int EndLevel(const std::string& level) { return GetInstance().End(level); }
};

}  // namespace backend
