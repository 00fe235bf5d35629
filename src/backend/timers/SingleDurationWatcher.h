#pragma once
#include <memory>
#include <string>

#include "backend/timers/TavriDuration.h"

namespace backend {

// A one-key stopwatch that is never saved.
class SingleDurationWatcher : public TavriDuration {
public:
    SingleDurationWatcher() : TavriDuration("SingleDurationWatcher", TavriDurationMode::SingleKey, false) {}
    static SingleDurationWatcher& GetInstance();
};

}  // namespace backend
