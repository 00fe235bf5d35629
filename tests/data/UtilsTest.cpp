/*
 * Pins the results of the shared helpers for time texts, local time stamps, reward names, text
 * scrambling, nonces and ranges. Most tests call the static functions directly with fixed input.
 * Those that depend on the clock or the device settings build an EngineHarness first and set its
 * wall clock or device info, so the results do not vary with the machine. Time stamps are seconds
 * counted from the start of 2000 in local time.
 */
#include "data/Utils.h"

#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cmath>

#include "engine/device/Device.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

// Sets the calendar and clock fields only; others, such as dayOfYear, keep their defaults.
engine::DateTime localDate(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    engine::DateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

// One number is formatted twice, once as seconds and once as minutes: 125 is "02:05" as 2 min 5 s
// and "2:05:00" as 2 h 5 min.
struct TimeFormatCase {
    int input;
    const char* seconds;  // FormatTimeSecond(input)
    const char* minutes;  // FormatTime(input)
};

// GoogleTest finds this by its name and argument types and uses it to print the parameter when a
// case fails.
void PrintTo(const TimeFormatCase& c, std::ostream* os) { *os << c.input << " s"; }

class TimeFormats : public ::testing::TestWithParam<TimeFormatCase> {};

TEST_P(TimeFormats, FormatSecondsAndMinutes) {
    const auto& c = GetParam();
    EXPECT_EQ(Utils::FormatTimeSecond(c.input), c.seconds) << c.input;
    EXPECT_EQ(Utils::FormatTime(c.input), c.minutes) << c.input;
}

// The hour part shows up only once it is not zero, and hours never roll over into days: 90061 s is
// 25 h, 1 min and 1 s. Negative input keeps a sign on each part, because integer division and
// remainder round towards zero: -3725 gives -1 h, and the remaining -125 s give -2 min and -5 s.
INSTANTIATE_TEST_SUITE_P(Utils, TimeFormats,
                         ::testing::Values(TimeFormatCase{0, "00:00", "00:00"},
                                           TimeFormatCase{45, "00:45", "45:00"},
                                           TimeFormatCase{59, "00:59", "59:00"},
                                           TimeFormatCase{60, "01:00", "1:00:00"},
                                           TimeFormatCase{125, "02:05", "2:05:00"},
                                           TimeFormatCase{3599, "59:59", "59:59:00"},
                                           TimeFormatCase{3600, "1:00:00", "60:00:00"},
                                           TimeFormatCase{3725, "1:02:05", "62:05:00"},
                                           TimeFormatCase{90061, "25:01:01", "1501:01:00"},
                                           TimeFormatCase{-5, "00:-05", "-05:00"},
                                           TimeFormatCase{-3725, "-1:-02:-05", "-62:-05:00"}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // minus sign is spelled out: -5 becomes "Minus5Seconds".
                             int s = info.param.input;
                             return (s < 0 ? "Minus" : "") + std::to_string(s < 0 ? -s : s) + "Seconds";
                         });

// GetHours counts the whole duration, while GetHoursInDay gives what is left after full days:
// 90000 s is 25 hours in total, or 1 day and 1 hour. Fractions are cut off and not rounded, so
// 59.9 s has 59 seconds.
TEST(Utils, DurationParts) {
    struct Case { float seconds; int days, hours, hoursInDay, minutes, secs; };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0},
        {59.9f, 0, 0, 0, 0, 59},
        {3725, 0, 1, 1, 2, 5},
        {90000, 1, 25, 1, 0, 0},
        {-3725, 0, -1, -1, -2, -5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utils::GetDays(c.seconds), c.days) << c.seconds;
        EXPECT_EQ(Utils::GetHours(c.seconds), c.hours) << c.seconds;
        EXPECT_EQ(Utils::GetHoursInDay(c.seconds), c.hoursInDay) << c.seconds;
        EXPECT_EQ(Utils::GetMinutes(c.seconds), c.minutes) << c.seconds;
        EXPECT_EQ(Utils::GetSeconds(c.seconds), c.secs) << c.seconds;
    }
}

TEST(Utils, FormatTimeEndGameUsesTheCultureSeparatorAndNeverGoesNegative) {
    EXPECT_EQ(Utils::FormatTimeEndGame(12.5f, '.'), "12.5");
    EXPECT_EQ(Utils::FormatTimeEndGame(12.5f, ','), "12,5");
    EXPECT_EQ(Utils::FormatTimeEndGame(30.0f, '.'), "30");
    EXPECT_EQ(Utils::FormatTimeEndGame(-3.0f, '.'), "0");
    {
        EngineHarness h;
        // The call without a separator takes it from the engine's Device service, so it needs a
        // live harness.
        h.engine().service<engine::Device>().mutableInfo().decimalSeparator = ',';
        EXPECT_EQ(Utils::FormatTimeEndGame(0.25f), "0,25");
    }
}

TEST(Utils, TimeStampsCountFrom2000InLocalWallTime) {
    EXPECT_DOUBLE_EQ(Utils::ConvertToUnixTime(localDate(2000, 1, 1)), 0);
    EXPECT_DOUBLE_EQ(Utils::ConvertToUnixTime(localDate(2000, 1, 2, 0, 0, 1)), 86401);
    auto back = Utils::ConvertFromUnixTime(Utils::ConvertToUnixTime(localDate(2026, 3, 2, 23, 59, 58)));
    EXPECT_EQ(back.year, 2026);
    EXPECT_EQ(back.month, 3);
    EXPECT_EQ(back.day, 2);
    EXPECT_EQ(back.hour, 23);
    EXPECT_EQ(back.second, 58);
    // 31 days of January, 28 of February and 2 of March make 61.
    EXPECT_EQ(back.dayOfYear, 61);
}

// The stamp is built from the local fields, so the seven hour offset must not show up in it: 08:30
// local stays 08:30 and is not turned into 01:30 UTC. Advancing by 90 s then gives 08:31:30.
TEST(Utils, NowReadsTheLocalWallClockOfTheEngine) {
    EngineHarness h;
    h.wall().setOffset(std::chrono::hours(7));
    h.wall().setLocal(localDate(2026, 6, 1, 8, 30, 0));
    EXPECT_DOUBLE_EQ(Utils::Now(), Utils::ConvertToUnixTime(localDate(2026, 6, 1, 8, 30, 0)));
    EXPECT_EQ(Utils::LocalNow().hour, 8);
    h.advanceWallClock(90);
    EXPECT_DOUBLE_EQ(Utils::Now(), Utils::ConvertToUnixTime(localDate(2026, 6, 1, 8, 31, 30)));
}

// The target is the last second of the day, so the count is one less than the time to midnight:
// 3599 from 23:00:00 and 86399 from 00:00:00. The offset of minus five hours has no effect on it.
TEST(Utils, CountDownRunsTo235959NotMidnight) {
    EngineHarness h;
    h.wall().setOffset(std::chrono::hours(-5));
    h.wall().setLocal(localDate(2026, 3, 2, 23, 0, 0));
    EXPECT_DOUBLE_EQ(Utils::timeCountDownNextDay(), 3599);
    h.wall().setLocal(localDate(2026, 3, 2, 0, 0, 0));
    EXPECT_DOUBLE_EQ(Utils::timeCountDownNextDay(), 86399);
}

// Ids 0, 1 and 2 have fixed sprite names, while a boost id becomes part of its sprite's name.
TEST(Utils, RewardSpritesAndNames) {
    EXPECT_EQ(Utils::GetSpriteItem(0), "SpriteItems/coin");
    EXPECT_EQ(Utils::GetSpriteItem(1), "SpriteItems/gem");
    EXPECT_EQ(Utils::GetSpriteItem(2), "SpriteItems/ads");
    EXPECT_EQ(Utils::GetSpriteItem(3000000), "SpriteItems/boost_3000000");

    // This lookup finds no translation, which brings out the built-in English names.
    auto none = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    EXPECT_EQ(Utils::GetNameBoost(0, none), "Coin");
    EXPECT_EQ(Utils::GetNameBoost(2, none), "No ADS Full");
    EXPECT_EQ(Utils::GetNameBoost(5000000, none), "Yummy Candy");
    EXPECT_EQ(Utils::GetNameBoost(6000000, none), "Unlimited Heart Time");
    EXPECT_EQ(Utils::GetNameBoost(7, none), "");
    // Boost 1000000 is looked up under "b1", and id 1 under "gem".
    auto local = [](const std::string& key) -> std::optional<std::string> {
        if (key == "b1") return std::string("Siêu tốc");
        if (key == "gem") return std::string();
        return std::nullopt;
    };
    EXPECT_EQ(Utils::GetNameBoost(1000000, local), "Siêu tốc");
    EXPECT_EQ(Utils::GetNameBoost(1, local), "Gem");  // an empty text counts as none
}

// XOR with the same key twice restores the input, so one function both scrambles and unscrambles.
// Lengths are compared in UTF-16 units, since the UTF-8 byte count may change when a unit does.
TEST(Utils, XorRoundTripsNonAsciiText) {
    const std::string key = "hotel-key";
    const std::vector<std::string> inputs = {
        "", "{\"coin\":120,\"gem\":5}", "Khách sạn Đà Lạt ü ß", "日本語のテキスト", "candy 🍬 and 🏨 rooms",
    };
    for (const auto& input : inputs) {
        std::string scrambled = Utils::XOROperator(input, key);
        EXPECT_EQ(Utils::ToUtf16(scrambled).size(), Utils::ToUtf16(input).size()) << input;
        if (!input.empty()) {
            EXPECT_NE(scrambled, input);
        }
        EXPECT_EQ(Utils::XOROperator(scrambled, key), input) << input;
    }
}

// The key unit 0x6B touches only the low seven bits. The candy is stored as D83C DF6C and becomes
// D857 DF07, so each half stays in its own surrogate range and the pair remains valid.
TEST(Utils, XorWorksOnSixteenBitUnits) {
    std::u16string input = u"A\U0001F36C";  // 'A' and a surrogate pair
    std::u16string key = u"k";
    auto out = Utils::XOROperator(input, key);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0], u'A' ^ u'k');
    EXPECT_GE(out[1], 0xD800);
    EXPECT_LT(out[1], 0xDC00);  // still a high surrogate
    EXPECT_GE(out[2], 0xDC00);
    EXPECT_LT(out[2], 0xE000);  // still a low surrogate
    EXPECT_EQ(Utils::XOROperator(out, key), input);
    // A key with non-ASCII units may make lone surrogates; they survive the UTF-8 round trip.
    std::string scrambled = Utils::XOROperator(std::string("abc"), std::string("\xed\x9f\xbf"));  // U+D7FF
    EXPECT_EQ(Utils::XOROperator(scrambled, std::string("\xed\x9f\xbf")), "abc");
    EXPECT_EQ(Utils::XOROperator(std::string("same"), std::string()), "same");
}

TEST(Utils, Sha256OfTheRawNonce) {
    EXPECT_EQ(Utils::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(Utils::GenerateSHA256NonceFromRawNonce(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // The digest is 32 bytes, written as 64 hex digits, whatever the length or encoding of the
    // input.
    EXPECT_EQ(Utils::GenerateSHA256NonceFromRawNonce("ü").size(), 64u);
}

TEST(Utils, RandomStringUsesTheAlphabetAndLength) {
    const std::string alphabet = Utils::kNonceAlphabet;
    // With 64 characters, the byte values 0 to 63 each select exactly one.
    ASSERT_EQ(alphabet.size(), 64u);
    EXPECT_EQ(alphabet.find('W'), std::string::npos);
    std::set<char> seen;
    for (int round = 0; round < 20; ++round) {
        std::string s = Utils::GenerateRandomString(32);
        ASSERT_EQ(s.size(), 32u);
        for (char c : s) {
            EXPECT_NE(alphabet.find(c), std::string::npos) << c;
            seen.insert(c);
        }
    }
    // The draw is random, so the bound is loose: with even draws, the chance that one given
    // character stays out of all 640 is about 1 in 24,000.
    EXPECT_GT(seen.size(), 40u);  // 640 draws cover most of the alphabet
    EXPECT_EQ(Utils::GenerateRandomString(1).size(), 1u);
}

// The first block of 16 yields 0, 63, 1, 35 and 10, that is "0_1aA", and its other bytes are above
// 63 and dropped. The sixth character needs a second block, whose first byte 36 gives 'b'. The 2s
// after it are fetched but not used, so the source has handed out 32 bytes.
TEST(Utils, RandomStringDropsBytesAbove63AndDrawsSixteenAtATime) {
    std::vector<unsigned char> bytes = {0, 64, 63, 200, 1, 255, 35, 10};
    bytes.resize(16, 255);
    bytes.push_back(36);
    bytes.resize(32, 2);
    size_t next = 0;
    auto source = [&](unsigned char* out, size_t count) {
        // at() throws if more than the 32 prepared bytes are requested, so a third block would
        // fail the test.
        for (size_t i = 0; i < count; ++i) out[i] = bytes.at(next++);
    };
    EXPECT_EQ(Utils::GenerateRandomString(6, source), "0_1aAb");
    EXPECT_EQ(next, 32u);
}

TEST(Utils, RandomStringRefusesANonPositiveLength) {
    for (int length : {0, -1}) {
        SCOPED_TRACE(testing::Message() << "length " << length);
        // Caught by hand and not with EXPECT_THROW, because the message text is compared too.
        try {
            (void)Utils::GenerateRandomString(length);
            FAIL() << length;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
        }
    }
}

TEST(Utils, InRangeIsInclusive) {
    EXPECT_TRUE(Utils::InRange(1, 1, 2));
    EXPECT_TRUE(Utils::InRange(2, 1, 2));
    EXPECT_FALSE(Utils::InRange(2.01f, 1, 2));
    EXPECT_FALSE(Utils::InRange(0, 1, 2));
}

}  // namespace
}  // namespace game

// A stored stamp far beyond any date (an edited file, a float's largest) converts without wrapping:
// it is held inside the clock's range, on its own side of 2000.
TEST(Utils, StampsBeyondTheClocksRangeAreHeldInsideIt) {
    // Even 1e12 s is more than 31,000 years. The years 1678 to 2262 are about what a signed 64-bit
    // count of nanoseconds around 1970 can hold. A value that wrapped round could land on the
    // wrong side of 2000, which the last check in the loop catches.
    for (double stamp : {3.4e38, 1e300, 1e12, -1e12, -3.4e38}) {
        const auto d = game::Utils::ConvertFromUnixTime(stamp);
        EXPECT_GE(d.year, 1678) << stamp;
        EXPECT_LE(d.year, 2262) << stamp;
        EXPECT_EQ(d.year > 2000, stamp > 0) << stamp;
    }
    // NaN compares false with every number, so limits alone cannot place it; it is expected to
    // land in the year of stamp 0.
    EXPECT_EQ(game::Utils::ConvertFromUnixTime(std::nan("")).year, 2000);
}
