#include "backend/config/ConfigLimits.h"

#include <algorithm>

#include "engine/Log.h"

namespace backend {

namespace {
int clamped(int value, int low, int high, const std::string& name, const char* unit) {
    int kept = std::clamp(value, low, high);
    if (kept != value)
        engine::logWarning("Tavri: " + name + " " + std::to_string(value) + " " + unit + " is out of bounds; using " +
                           std::to_string(kept));
    return kept;
}
}  // namespace

int ConfigLimits::Interval(int milliseconds, const std::string& name) {
    return clamped(milliseconds, kMinIntervalMs, kMaxIntervalMs, name, "ms");
}

int ConfigLimits::IntervalMax(int milliseconds, int interval, const std::string& name) {
    return clamped(milliseconds, std::max(kMinIntervalMs, interval), kMaxIntervalMs, name, "ms");
}

int ConfigLimits::TimeOut(int seconds, const std::string& name) {
    return clamped(seconds, kMinTimeOutSeconds, kMaxTimeOutSeconds, name, "s");
}

}  // namespace backend
