/*
 * Schedules named delayed and repeating calls on a component, then steps a simulated clock to see
 * when they run. The fixture gives each test its own engine with one caller, and the callbacks
 * from recordCall append the current game time to calls, so both the number of runs and their
 * moments can be checked. A one-shot name counts as invoking until its call has run; a repeating
 * one stays so until it is cancelled.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

class Caller : public Component {};

// Never returns, and writes through the raw pointer after each resume, so the counter must stay
// alive for as long as frames are stepped.
Routine countFrames(int* frames) {
    for (;;) {
        co_await nextFrame();
        ++*frames;
    }
}

struct InvokeFixture : ::testing::Test {
    EngineHarness h;
    Caller* caller = nullptr;
    std::vector<double> calls;
    void SetUp() override { caller = &h.engine().createObject("caller").addComponent<Caller>(); }
    std::function<void()> recordCall() {
        return [this] { calls.push_back(Time::time()); };
    }
};

}  // namespace

TEST_F(InvokeFixture, InvokeRunsOnceAfterItsDelay) {
    caller->invoke("Close", 0.5, recordCall());
    EXPECT_TRUE(caller->isInvoking("Close"));
    EXPECT_FALSE(caller->isInvoking("Open"));
    h.runFor(0.48);
    EXPECT_TRUE(calls.empty());
    h.runFor(2);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NEAR(calls[0], 0.5, EngineHarness::kFrame);
    EXPECT_FALSE(caller->isInvoking("Close"));
}

TEST_F(InvokeFixture, InvokeWithZeroDelayRunsThisFrame) {
    caller->invoke("Now", 0, recordCall());
    h.step();
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(InvokeFixture, InvokeFollowsGameTime) {
    Time::setTimeScale(0);
    caller->invoke("Close", 0.5, recordCall());
    h.runFor(3);
    // Game time stands still at scale 0, so three seconds of frames add nothing towards the 0.5
    // delay; the call stays pending rather than being lost.
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(caller->isInvoking("Close"));
}

TEST_F(InvokeFixture, CancelInvokeByNameCancelsOnlyThatName) {
    int other = 0;
    caller->invoke("Close", 0.5, recordCall());
    caller->invoke("Close", 0.7, recordCall());
    caller->invoke("Other", 0.5, [&] { ++other; });
    caller->cancelInvoke("Close");
    EXPECT_FALSE(caller->isInvoking("Close"));
    EXPECT_TRUE(caller->isInvoking("Other"));
    h.runFor(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(other, 1);
}

TEST_F(InvokeFixture, CancelAllInvokesLeavesOrdinaryRoutinesRunning) {
    int frames = 0;
    caller->startRoutine(countFrames(&frames));
    caller->invoke("A", 0.5, recordCall());
    caller->invokeRepeating("B", 0.5, 0.5, recordCall());
    caller->cancelInvoke();
    EXPECT_FALSE(caller->isInvoking("A"));
    EXPECT_FALSE(caller->isInvoking("B"));
    h.runFor(1);
    EXPECT_TRUE(calls.empty());
    // One second is 60 frames, so the count shows that cancelling without a name left the routine
    // on the same component untouched.
    EXPECT_EQ(frames, 60);
}

TEST_F(InvokeFixture, InvokeRepeatingRunsAtTheDelayThenEveryInterval) {
    caller->invokeRepeating("Tick", 0.5, 0.25, recordCall());
    // Stops just past 1.5, which lets in the fifth call (0.5 + 4 * 0.25) but not the sixth at
    // 1.75.
    h.runFor(1.51);
    ASSERT_EQ(calls.size(), 5u);  // 0.5, 0.75, 1.0, 1.25, 1.5
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], 0.5 + 0.25 * i, EngineHarness::kFrame);
    EXPECT_TRUE(caller->isInvoking("Tick"));
    caller->cancelInvoke("Tick");
    h.runFor(1);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(InvokeFixture, RepeatingCallCanCancelItself) {
    caller->invokeRepeating("Tick", 0.1, 0.1, [&] {
        calls.push_back(Time::time());
        // Cancels from inside the running callback, so the call must not be scheduled again once
        // this third run returns.
        if (calls.size() == 3) caller->cancelInvoke("Tick");
    });
    h.runFor(2);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(caller->isInvoking("Tick"));
}

TEST_F(InvokeFixture, DestroyedOrDeactivatedCallerDropsItsCalls) {
    auto& second = h.engine().createObject("second").addComponent<Caller>();
    caller->invoke("A", 0.5, recordCall());
    second.invoke("B", 0.5, recordCall());
    engine::destroy(caller->gameObject());
    second.gameObject().setActive(false);
    h.runFor(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(second.isInvoking("B"));
}

TEST_F(InvokeFixture, ExceptionInADelayedCallIsLoggedAndOthersRun) {
    caller->invoke("Bad", 0.1, [] { throw std::runtime_error("bad call"); });
    caller->invoke("Good", 0.2, recordCall());
    h.runFor(1);
    EXPECT_TRUE(h.log().contains("bad call"));
    EXPECT_EQ(calls.size(), 1u);
}
