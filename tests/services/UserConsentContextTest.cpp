/*
 * Feeds stored answer times to UserConsentContext and checks two outcomes: whether the time counts
 * as a recent showing, and whether the stored string survives being read. The table at the end
 * supplies the rows, and gtest runs the one test body once per row. The row's string goes into
 * Prefs first, then a context is built and asked, and Prefs is inspected last, because the read
 * itself may delete the key.
 */
#include "services/consent/UserConsentContext.h"

#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

// A stored consent-platform answer time, read on the harness's day (2026-03-02 09:00 UTC).
struct StoredAnswer {
    const char* name;
    const char* stored;
    bool shown;  // an answer from the last 30 days
    bool kept;   // a real time stays stored; anything else is deleted
};

// gtest finds this by its name and parameter type; without it a failing row would be printed as
// raw bytes.
void PrintTo(const StoredAnswer& c, std::ostream* os) { *os << c.name; }

class CmpAnswerTime : public testing::TestWithParam<StoredAnswer> {};

TEST_P(CmpAnswerTime, IsReadAsARealDateOrDeleted) {
    const StoredAnswer& c = GetParam();
    EngineHarness h;
    engine::Prefs::get().setString(UserConsentContext::kCmpKey, c.stored);
    UserConsentContext context("6.1.2");
    EXPECT_EQ(context.CmpEverShown(), c.shown);
    EXPECT_EQ(engine::Prefs::get().hasKey(UserConsentContext::kCmpKey), c.kept);
    if (c.kept) {
        EXPECT_EQ(engine::Prefs::get().getString(UserConsentContext::kCmpKey), c.stored);
    }
}

// The limit is exclusive: counted from 03/02/2026, 02/01 is 29 days back and still counts, while
// 01/31 is exactly 30 days back and does not. The row names become part of the test names, so they
// must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CmpAnswerTime,
    testing::Values(StoredAnswer{"Yesterday", "03/01/2026 09:00:00", true, true},
                    StoredAnswer{"TwentyNineDaysAgo", "02/01/2026 09:00:00", true, true},
                    StoredAnswer{"ThirtyDaysAgo", "01/31/2026 09:00:00", false, true},
                    StoredAnswer{"LeapDayOfALeapYear", "02/29/2024 12:30:00", false, true},
                    StoredAnswer{"EndOfDecember", "12/31/2025 23:59:59", false, true},
                    StoredAnswer{"ThirtyFirstFebruary", "02/31/2026 09:00:00", false, false},
                    StoredAnswer{"ThirtiethFebruary", "02/30/2026 09:00:00", false, false},
                    StoredAnswer{"LeapDayOfACommonYear", "02/29/2026 09:00:00", false, false},
                    StoredAnswer{"ThirtyFirstApril", "04/31/2025 09:00:00", false, false},
                    StoredAnswer{"MonthThirteen", "13/01/2025 09:00:00", false, false},
                    StoredAnswer{"HourTwentyFour", "02/27/2026 24:00:00", false, false},
                    StoredAnswer{"TrailingText", "02/27/2026 09:00:00 PM", false, false},
                    StoredAnswer{"Garbage", "yesterday", false, false},
                    StoredAnswer{"Empty", "", false, true}),
    [](const testing::TestParamInfo<StoredAnswer>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
