#pragma once
#include <string>

namespace game {

// Count-downs of the daily features to the next local midnight, from the engine's wall clock.
struct DailyClock {
    // Whole seconds left until the next local midnight (1..86400).
    static int SecondsToMidnight();
    // "hh:mm:ss" of whole seconds, two digits each.
    static std::string FormatHms(int seconds);
    // Whether two of the game's time stamps fall on the same local date.
    static bool SameDate(double stampA, double stampB);
    // The 32-bit float nearest to `stamp` that is not later than it: a stamp kept as a float then
    // never moves into the next day.
    static float StampAsFloat(double stamp);
};

}  // namespace game
