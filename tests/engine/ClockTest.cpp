/*
 * Checks the engine's clocks against each other: game time follows the time scale, real time
 * follows the frame lengths, and the manual wall clock moves only when told. Further tests cover
 * DateTime conversion and the fixed update, which must run 50 times per game second however the
 * frames are cut. The harness supplies the frames, so no test waits for real time.
 */
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "support/EngineHarness.h"

using namespace engine;
using namespace std::chrono;
using testing_support::EngineHarness;

namespace {

// Keeps the time and delta as they read inside fixedUpdate, which differ from what the frame shows
// afterwards.
class FixedCounter : public Component {
public:
    int steps = 0;
    std::vector<double> times, deltas;
    void fixedUpdate() override {
        ++steps;
        times.push_back(Time::time());
        deltas.push_back(Time::deltaTime());
    }
};

}  // namespace

TEST(Clocks, TimeScaleZeroStopsGameTimeOnly) {
    EngineHarness h;
    h.runFor(1.0);
    Time::setTimeScale(0);
    // Taken after the scale is set to 0 and compared with the time 2 seconds of frames later.
    double gameBefore = Time::time();
    h.runFor(2.0);
    EXPECT_DOUBLE_EQ(Time::time(), gameBefore);
    EXPECT_DOUBLE_EQ(Time::deltaTime(), 0.0);
    EXPECT_NEAR(Time::realTime(), 3.0, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), EngineHarness::kFrame, 1e-12);
    // 1 second before the stop and 2 after make 3 seconds, 180 frames at 60 a second: frames are
    // counted while game time stands still.
    EXPECT_EQ(Time::frameCount(), 180u);
}

TEST(Clocks, TimeScaleMultipliesGameTimeAndNegativeScaleStopsIt) {
    EngineHarness h;
    Time::setTimeScale(2.5);
    h.runFor(1.0);
    EXPECT_NEAR(Time::time(), 2.5, 1e-6);
    // A negative scale is stored as 0, so game time can stop but never run backwards.
    Time::setTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.0);
    h.runFor(1.0);
    EXPECT_NEAR(Time::time(), 2.5, 1e-6);
}

TEST(Clocks, NegativeFrameLengthCountsAsZero) {
    EngineHarness h;
    // The frame still counts, but neither clock goes back.
    h.step(-5);
    EXPECT_EQ(Time::realTime(), 0.0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::frameCount(), 1u);
}

TEST(Clocks, ManualWallClockMovesOnlyWhenTold) {
    EngineHarness h;
    EXPECT_EQ(&Time::wall(), &h.wall());
    auto start = Time::wall().utcNow();
    EXPECT_EQ(start, ManualWallClock::defaultStart());
    h.runFor(10);
    EXPECT_EQ(Time::wall().utcNow(), start);
    // Moves the wall clock and the engine together: the 1800 seconds also pass as one frame,
    // giving 10 + 1800 of real time.
    h.advanceWallClock(1800);
    EXPECT_EQ(Time::wall().utcNow(), start + seconds(1800));
    EXPECT_NEAR(Time::realTime(), 1810, 1e-6);  // one frame of the same length
}

TEST(Clocks, ManualWallClockLocalTimeFollowsTheOffset) {
    ManualWallClock wall;
    wall.setOffset(hours(-5));
    DateTime local;
    local.year = 2026; local.month = 12; local.day = 31; local.hour = 23; local.minute = 59; local.second = 30;
    wall.setLocal(local);
    auto l = wall.localDateTime();
    EXPECT_EQ(l.year, 2026); EXPECT_EQ(l.month, 12); EXPECT_EQ(l.day, 31);
    EXPECT_EQ(l.hour, 23); EXPECT_EQ(l.minute, 59); EXPECT_EQ(l.second, 30);
    auto u = wall.utcDateTime();
    // The offset is local minus UTC: 23:59:30 at -5 hours is 04:59:30 UTC, already on 1 January of
    // the next year.
    EXPECT_EQ(u.year, 2027); EXPECT_EQ(u.month, 1); EXPECT_EQ(u.day, 1); EXPECT_EQ(u.hour, 4);
    // 23:59:30 plus 45.5 seconds is 00:00:15.500, which carries through minute, hour, day, month
    // and year.
    wall.advance(45.5);
    EXPECT_EQ(wall.localDateTime().year, 2027);
    EXPECT_EQ(wall.localDateTime().millisecond, 500);
    EXPECT_EQ(wall.localDateTime().second, 15);
}

TEST(Clocks, DateTimeFieldsAndRoundTrip) {
    // dayOfYear starts at 1: 2 March 2026 is 31 + 28 + 2 = 61. dayOfWeek has Monday as 1 and
    // Saturday as 6.
    struct Case { int y, mo, d, h, mi, s, ms, dayOfYear, dayOfWeek; };
    const Case cases[] = {
        {2026, 3, 2, 9, 0, 0, 0, 61, 1},       // the default start, a Monday
        {2000, 1, 1, 0, 0, 0, 0, 1, 6},        // a Saturday
        {2024, 12, 31, 23, 59, 59, 999, 366, 2},  // leap year
        {1969, 12, 31, 23, 0, 0, 250, 365, 3},    // before the epoch
    };
    for (const auto& c : cases) {
        DateTime in;
        in.year = c.y; in.month = c.mo; in.day = c.d; in.hour = c.h; in.minute = c.mi; in.second = c.s;
        in.millisecond = c.ms;
        // Only the calendar fields are filled in; both day numbers must come out of the
        // conversion. The row before the epoch has a negative time with a fraction, where rounding
        // toward zero would land on the wrong second.
        auto out = DateTime::fromTime(in.toTime());
        SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.mo) + "-" + std::to_string(c.d));
        EXPECT_EQ(out.year, c.y); EXPECT_EQ(out.month, c.mo); EXPECT_EQ(out.day, c.d);
        EXPECT_EQ(out.hour, c.h); EXPECT_EQ(out.minute, c.mi); EXPECT_EQ(out.second, c.s);
        EXPECT_EQ(out.millisecond, c.ms);
        EXPECT_EQ(out.dayOfYear, c.dayOfYear);
        EXPECT_EQ(out.dayOfWeek, c.dayOfWeek);
    }
}

TEST(Clocks, FixedUpdateRunsFiftyTimesASecondAtAnyFrameLength) {
    // The lengths run from several frames per fixed step (1/144) to many steps in one frame (1.0
    // needs all 50). Most do not divide evenly in binary, so summing them must not lose or add a
    // step.
    for (double dt : {0.02, 1.0 / 30, 1.0 / 60, 1.0 / 144, 0.1, 0.25, 0.5, 1.0}) {
        SCOPED_TRACE("frame " + std::to_string(dt));
        EngineHarness h;
        auto& c = h.engine().createObject("fixed").addComponent<FixedCounter>();
        h.runFor(1.0, dt);
        EXPECT_EQ(c.steps, 50);
    }
}

TEST(Clocks, FixedUpdateFollowsTheTimeScale) {
    for (double scale : {0.0, 0.5, 2.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // A new harness for each length, so no leftover time from the round before counts.
        EngineHarness h;
        auto& c = h.engine().createObject("fixed").addComponent<FixedCounter>();
        Time::setTimeScale(scale);
        h.runFor(1.0);
        // Adding 0.5 before the cast rounds to the nearest whole number: 0, 25 and 100 steps.
        EXPECT_EQ(c.steps, static_cast<int>(50 * scale + 0.5));
    }
}

TEST(Clocks, FixedUpdateSeesTheFixedStepAsDeltaAndItsOwnTime) {
    EngineHarness h;
    auto& c = h.engine().createObject("fixed").addComponent<FixedCounter>();
    h.step(0.1);
    ASSERT_EQ(c.steps, 5);
    for (int i = 0; i < 5; ++i) {
        // Each step sees its own moment, 0.02, 0.04 and so on up to 0.1, not the end of the frame
        // five times.
        EXPECT_NEAR(c.times[i], 0.02 * (i + 1), 1e-9);
        EXPECT_DOUBLE_EQ(c.deltas[i], 0.02);
    }
    // After the fixed steps the clock shows the frame's values again; a step's 0.02 must not stay
    // behind as the delta.
    EXPECT_NEAR(Time::time(), 0.1, 1e-12);
    EXPECT_NEAR(Time::deltaTime(), 0.1, 1e-12);
}
