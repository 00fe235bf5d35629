/*
 * Turns a time left into label text by splitting it into parts with Utils and printing them in the
 * chosen format. The parts come from a float, which holds every whole second exactly only up to
 * 16,777,216.
 */
#include "data/CountDownText.h"

#include <cstdio>

#include "data/Utils.h"

namespace game {

namespace {
constexpr double kDay = 86400, kHour = 3600;
}  // namespace

std::string CountDownText(double seconds, CountDownFormat format) {
    const auto s = static_cast<float>(seconds);
    char text[48];
    switch (format) {
        // Hours are not wrapped into days here: 18129 s gives "05:02:09".
        case CountDownFormat::Clock:
            std::snprintf(text, sizeof text, "%02d:%02d:%02d", Utils::GetHours(s), Utils::GetMinutes(s), Utils::GetSeconds(s));
            break;
        // 104529 s is 86400 + 18000 + 120 + 9, so "01d:05h:02m:09s".
        case CountDownFormat::DaysClock:
            std::snprintf(text, sizeof text, "%02dd:%02dh:%02dm:%02ds", Utils::GetDays(s), Utils::GetHoursInDay(s),
                          Utils::GetMinutes(s), Utils::GetSeconds(s));
            break;
        case CountDownFormat::Compact:
            // The day limit itself still counts as hours: exactly 86400 s gives "24h00m", and days
            // appear only above it.
            if (seconds > kDay) std::snprintf(text, sizeof text, "%dd%02dh", Utils::GetDays(s), Utils::GetHoursInDay(s));
            else if (seconds > kHour) std::snprintf(text, sizeof text, "%dh%02dm", Utils::GetHours(s), Utils::GetMinutes(s));
            else std::snprintf(text, sizeof text, "%d:%02d", Utils::GetMinutes(s), Utils::GetSeconds(s));
            break;
        case CountDownFormat::Spaced:
            if (seconds > kDay) std::snprintf(text, sizeof text, "%dd %02dh", Utils::GetDays(s), Utils::GetHoursInDay(s));
            else if (seconds > kHour) std::snprintf(text, sizeof text, "%dh %02dm", Utils::GetHours(s), Utils::GetMinutes(s));
            else std::snprintf(text, sizeof text, "%02dm", Utils::GetMinutes(s));
            break;
    }
    return text;
}

}  // namespace game
