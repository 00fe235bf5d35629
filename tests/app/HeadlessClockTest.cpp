#include <gtest/gtest.h>

#include <memory>

#include "app/HeadlessClock.h"
#include "data/DataController.h"
#include "data/GameData.h"
#include "data/Utils.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "support/EngineHarness.h"

namespace {

using app::HeadlessClock;

TEST(HeadlessClock, ParsesIsoTimesAndRefusesOthers) {
    const auto t = HeadlessClock::ParseIso("2026-12-31T10:00:00");
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(HeadlessClock::FormatIso(*t), "2026-12-31T10:00:00");
    EXPECT_TRUE(HeadlessClock::ParseIso("2026-12-31T10:00:00.250Z").has_value());
    for (const char* bad : {"", "2026-12-31", "2026-02-31T10:00:00", "2026-12-31T25:00:00", "2026-12-31T10:00:00+01",
                            "tomorrow", "2026-12-31T10:00:00.", "2261-01-01T00:00:00", "9999-12-31T23:59:59"})
        EXPECT_FALSE(HeadlessClock::ParseIso(bad).has_value()) << bad;
    // The last year the clock holds with a year to go.
    EXPECT_EQ(HeadlessClock::FormatIso(*HeadlessClock::ParseIso("2260-12-31T23:59:59")), "2260-12-31T23:59:59");
}

// A recorded end or a save stamp past what the clock holds (an edited file) is no time the folder
// has seen: the run starts where it would without it.
TEST(HeadlessClock, StampsPastTheClocksRangeAreNotTakenForTheLatestSeen) {
    struct Case { const char* end; double saveStamp; };
    for (const auto& c : {Case{"253402300799.000", 0}, Case{"9183110400.000", 0}, Case{"1e300", 0}, Case{"", 2.5e11},
                          Case{"", 1e300}}) {
        testing_support::EngineHarness h;
        if (*c.end) engine::Prefs::get().setString(HeadlessClock::kEndKey, c.end);
        if (c.saveStamp > 0) {
            game::GameData record;
            record.heartTimeStamp = c.saveStamp;
            game::DataController::WriteSaveFile(engine::Paths::get().dataFile(game::DataController::kFileName), record);
        }
        const auto start = HeadlessClock::Install(h.engine(), std::nullopt).utcNow();
        EXPECT_EQ(start, engine::ManualWallClock::defaultStart()) << c.end << " " << c.saveStamp;
    }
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

// A save stamped by interactive play on the real clock, after the last headless run had ended.
TEST(HeadlessClock, NeverStartsBeforeTheTimeStampsOfTheSave) {
    testing_support::EngineHarness h;
    HeadlessClock::Install(h.engine(), std::string("2026-03-02T10:00:00"));
    HeadlessClock::RecordEnd(h.engine());
    game::GameData record;
    const auto stampOf = [](const char* iso) {
        return game::Utils::ConvertToUnixTime(engine::DateTime::fromTime(*HeadlessClock::ParseIso(iso)));
    };
    record.heartTimeStamp = stampOf("2026-12-30T09:00:00");
    record.firstDayTimeStamp = stampOf("2026-03-01T08:00:00");
    const auto save = engine::Paths::get().dataFile(game::DataController::kFileName);
    game::DataController::WriteSaveFile(save, record);
    EXPECT_EQ(HeadlessClock::FormatIso(HeadlessClock::Install(h.engine(), std::nullopt).utcNow()), "2026-12-30T09:00:00");
    // A later end of a run counts over the save's stamps, and an explicit start is kept as given.
    HeadlessClock::Install(h.engine(), std::string("2027-01-05T12:00:00"));
    HeadlessClock::RecordEnd(h.engine());
    EXPECT_EQ(HeadlessClock::FormatIso(HeadlessClock::Install(h.engine(), std::nullopt).utcNow()), "2027-01-05T12:00:00");
    EXPECT_EQ(HeadlessClock::FormatIso(HeadlessClock::Install(h.engine(), std::string("2026-01-01T00:00:00")).utcNow()),
              "2026-01-01T00:00:00");
}

TEST(HeadlessClock, TheRecordedEndNeverGoesBackAndInteractivePlayRecordsItsEndToo) {
    testing_support::EngineHarness h;
    HeadlessClock::Install(h.engine(), std::string("2026-12-31T10:00:00"));
    HeadlessClock::RecordEnd(h.engine());
    HeadlessClock::Install(h.engine(), std::string("2026-06-01T10:00:00"));  // a run told to start earlier
    HeadlessClock::RecordEnd(h.engine());
    EXPECT_EQ(HeadlessClock::FormatIso(*HeadlessClock::LatestSeen(h.engine())), "2026-12-31T10:00:00");
    // A clock that is not a headless one (interactive play's) records its end as well.
    h.engine().setWallClock(std::make_shared<engine::ManualWallClock>(*HeadlessClock::ParseIso("2027-02-01T08:00:00")));
    HeadlessClock::RecordEnd(h.engine());
    EXPECT_EQ(HeadlessClock::FormatIso(*HeadlessClock::LatestSeen(h.engine())), "2027-02-01T08:00:00");
}

}  // namespace
