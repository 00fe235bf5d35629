/*
 * Turns the wall clock and stored time stamps into whole seconds, clock text and date comparisons.
 */
#include "screens/daily/DailyClock.h"

#include <algorithm>
#include <cmath>

#include "data/CountDownText.h"
#include "data/Utils.h"

namespace game {

// Floor plus one counts a started second as a full one: 0.4 seconds left gives 1, and 59.0 gives
// 60.
int DailyClock::SecondsToMidnight() { return static_cast<int>(std::floor(Utils::timeCountDownNextDay())) + 1; }

std::string DailyClock::FormatHms(int seconds) { return CountDownText(std::max(seconds, 0), CountDownFormat::Clock); }

bool DailyClock::SameDate(double stampA, double stampB) {
    const auto a = Utils::ConvertFromUnixTime(stampA), b = Utils::ConvertFromUnixTime(stampB);
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

float DailyClock::StampAsFloat(double stamp) {
    float value = static_cast<float>(stamp);
    // Near 1.7e9 neighbouring floats lie 128 apart, so the cast can land later than the stamp; one
    // step towards zero brings it back.
    if (static_cast<double>(value) > stamp) value = std::nextafter(value, 0.0f);
    return value;
}

}  // namespace game
