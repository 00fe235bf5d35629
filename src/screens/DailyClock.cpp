/*
 * Works out the time to midnight, clock text, same-day checks and float stamps.
 */
#include "screens/DailyClock.h"

#include <cmath>
#include <cstdio>

#include "data/Utils.h"

namespace game {

namespace {
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerMinute = 60;
}  // namespace

// The + 1 counts a started second whole: 59.2 s left gives 60.
int DailyClock::SecondsToMidnight() { return static_cast<int>(std::floor(Utils::timeCountDownNextDay())) + 1; }

// 3725 gives 01:02:05; hours do not wrap, so 90000 gives 25:00:00.
std::string DailyClock::FormatHms(int seconds) {
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", seconds / kSecondsPerHour, seconds / kSecondsPerMinute % kSecondsPerMinute,
                  seconds % kSecondsPerMinute);
    return text;
}

bool DailyClock::SameDate(double stampA, double stampB) {
    const auto a = Utils::ConvertFromUnixTime(stampA), b = Utils::ConvertFromUnixTime(stampB);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

// Present-day stamps are 128 s apart as floats, so a value rounded up steps back and is never
// later than the stamp.
float DailyClock::StampAsFloat(double stamp) {
    float value = static_cast<float>(stamp);
    if (static_cast<double>(value) > stamp) value = std::nextafter(value, 0.0f);
    return value;
}

}  // namespace game
