/*
 * Converts between time points and calendar fields with plain UTC arithmetic, and reads the
 * system's clock and zone offset. Local time is made by shifting the time point by the offset
 * before fromTime() splits it.
 */
#include "engine/Clock.h"

#include <ctime>

namespace engine {

using namespace std::chrono;

DateTime DateTime::fromTime(SystemTime t) {
    auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Rounds down for times before 1970, where plain division would round towards zero. For ms =
    // -1 this gives day -1 and msOfDay 86399999, which is 23:59:59.999 of the day before.
    auto dayCount = static_cast<long long>(ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000);
    long long msOfDay = ms - dayCount * 86400000LL;
    sys_days days{std::chrono::days(dayCount)};
    year_month_day ymd{days};
    DateTime d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    d.hour = static_cast<int>(msOfDay / 3600000);
    d.minute = static_cast<int>(msOfDay / 60000 % 60);
    d.second = static_cast<int>(msOfDay / 1000 % 60);
    d.millisecond = static_cast<int>(msOfDay % 1000);
    sys_days jan1{ymd.year() / January / 1};
    d.dayOfYear = static_cast<int>((days - jan1).count()) + 1;
    d.dayOfWeek = static_cast<int>(weekday{days}.c_encoding());
    return d;
}

SystemTime DateTime::toTime() const {
    sys_days days{year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                 std::chrono::day(static_cast<unsigned>(day))}};
    // Time fields are simply added, so hour 24 lands on the next day at 0:00.
    return SystemTime(days) + hours(hour) + minutes(minute) + seconds(second) + milliseconds(millisecond);
}

SystemTime SystemWallClock::utcNow() const { return system_clock::now(); }

seconds SystemWallClock::localOffset() const {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // This is the offset in force now, daylight saving included, whatever date it is later added
    // to.
    return seconds(local.tm_gmtoff);
}

SystemTime ManualWallClock::defaultStart() {
    return SystemTime(sys_days{2026y / March / 2}) + hours(9);
}

}  // namespace engine
