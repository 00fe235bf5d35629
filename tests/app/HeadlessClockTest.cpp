#include <gtest/gtest.h>

#include "app/HeadlessClock.h"
#include "support/EngineHarness.h"

namespace {

using app::HeadlessClock;

TEST(HeadlessClock, ParsesIsoTimesAndRefusesOthers) {
    const auto t = HeadlessClock::ParseIso("2026-12-31T10:00:00");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(HeadlessClock::FormatIso(*t), "2026-12-31T10:00:00");
    EXPECT_TRUE(HeadlessClock::ParseIso("2026-12-31T10:00:00.250Z").has_value());
    for (const char* bad : {"", "2026-12-31", "2026-02-31T10:00:00", "2026-12-31T25:00:00", "2026-12-31T10:00:00+01",
                            "tomorrow", "2026-12-31T10:00:00."})
        EXPECT_FALSE(HeadlessClock::ParseIso(bad).has_value()) << bad;
}

TEST(HeadlessClock, MovesWithTheFramesAndTheSkippedWaitsAndStartsWhereTheLastRunEnded) {
    testing_support::EngineHarness h;
    auto& clock = HeadlessClock::Install(h.engine(), std::string("2026-12-31T10:00:00"));
    h.runFor(2.0);
    clock.Skip(1800);
    EXPECT_EQ(HeadlessClock::FormatIso(clock.utcNow()), "2026-12-31T10:30:02");
    HeadlessClock::RecordEnd(h.engine());
    auto& next = HeadlessClock::Install(h.engine(), std::nullopt);
    EXPECT_EQ(HeadlessClock::FormatIso(next.utcNow()), "2026-12-31T10:30:02");
}

}  // namespace
