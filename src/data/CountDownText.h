#pragma once
#include <string>

namespace game {

// The ways a time left is written on the countdown labels.
enum class CountDownFormat {
    Clock,      // "05:02:09": hours (any number), minutes, seconds; the offers, the hotel bonus, the daily clocks
    DaysClock,  // "01d:05h:02m:09s": the VIP sale
    Compact,    // "1d05h" over a day, "5h02m" over an hour, else "2:09": the lobby's event buttons
    Spaced,     // "1d 05h" over a day, "5h 02m" over an hour, else "02m": the reputation event
};

// `seconds` left in `format`; the parts are whole, cut towards zero, from the time as a float.
std::string CountDownText(double seconds, CountDownFormat format);

}  // namespace game
