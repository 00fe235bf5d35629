#pragma once
#include <string>

namespace backend {

// Sane bounds for the intervals and time-outs that settings and configuration answers carry;
// a value outside them is brought inside with a warning.
class ConfigLimits {
public:
    static constexpr int kMinIntervalMs = 500;
    static constexpr int kMaxIntervalMs = 10 * 60 * 1000;
    static constexpr int kMinTimeOutSeconds = 1;
    static constexpr int kMaxTimeOutSeconds = 120;

    static int Interval(int milliseconds, const std::string& name);
    // The longer interval, at least `interval`.
    static int IntervalMax(int milliseconds, int interval, const std::string& name);
    static int TimeOut(int seconds, const std::string& name);
};

}  // namespace backend
