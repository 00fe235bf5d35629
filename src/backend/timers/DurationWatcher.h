#pragma once
#include <memory>
#include <string>

#include "backend/timers/TavriDuration.h"

namespace backend {

// General keyed stopwatches, saved across launches.
class DurationWatcher : public TavriDuration {
public:
    DurationWatcher() : TavriDuration("DurationWatcher", TavriDurationMode::MultipleKey, true) {}
    static DurationWatcher& GetInstance();
    static void StartWatch(const std::string& key) { GetInstance().Start(key); }
    static int StopWatch(const std::string& key) { return GetInstance().End(key); }
};

}  // namespace backend
