/*
 * Checks the text of a remaining time in four formats, one table row for each duration. A row
 * holds the seconds and the four expected strings, and a single parameterised test compares them
 * all.
 */
#include "data/CountDownText.h"

#include <string>

#include <gtest/gtest.h>

namespace game {
namespace {

// Clock folds days into hours while DaysClock splits them off: 200000 s is 55:33:20 in the first
// and 02d:07h:33m:20s in the second. Fractions are cut, not rounded, so 59.9 s shows 59.
struct DurationCase {
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    double seconds;
    const char* clock;
    const char* daysClock;
    const char* compact;
    const char* spaced;
};

// GoogleTest finds this by overload and prints the row's name in place of its raw bytes.
void PrintTo(const DurationCase& c, std::ostream* os) { *os << c.name; }

class CountDownTexts : public ::testing::TestWithParam<DurationCase> {};

TEST_P(CountDownTexts, WriteEachFormat) {
    const auto& c = GetParam();
    EXPECT_EQ(CountDownText(c.seconds, CountDownFormat::Clock), c.clock);
    EXPECT_EQ(CountDownText(c.seconds, CountDownFormat::DaysClock), c.daysClock);
    EXPECT_EQ(CountDownText(c.seconds, CountDownFormat::Compact), c.compact);
    EXPECT_EQ(CountDownText(c.seconds, CountDownFormat::Spaced), c.spaced);
}

// An hour or a day exactly is not "over" it: the shorter form shows, its largest part wrapped.
INSTANTIATE_TEST_SUITE_P(
    Durations, CountDownTexts,
    ::testing::Values(DurationCase{"Zero", 0, "00:00:00", "00d:00h:00m:00s", "0:00", "00m"},
                      DurationCase{"JustUnderAMinute", 59.9, "00:00:59", "00d:00h:00m:59s", "0:59", "00m"},
                      DurationCase{"AMinuteAndASecond", 61, "00:01:01", "00d:00h:01m:01s", "1:01", "01m"},
                      DurationCase{"AnHourExactly", 3600, "01:00:00", "00d:01h:00m:00s", "0:00", "00m"},
                      DurationCase{"AnHourAMinuteASecond", 3661, "01:01:01", "00d:01h:01m:01s", "1h01m", "1h 01m"},
                      DurationCase{"ADayExactly", 86400, "24:00:00", "01d:00h:00m:00s", "24h00m", "24h 00m"},
                      DurationCase{"ADayAndAnHour", 90061, "25:01:01", "01d:01h:01m:01s", "1d01h", "1d 01h"},
                      DurationCase{"TwoDaysAndMore", 200000, "55:33:20", "02d:07h:33m:20s", "2d07h", "2d 07h"},
                      DurationCase{"AHundredHours", 360000, "100:00:00", "04d:04h:00m:00s", "4d04h", "4d 04h"},
                      DurationCase{"FiveSecondsLate", -5, "00:00:-5", "00d:00h:00m:-5s", "0:-5", "00m"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
