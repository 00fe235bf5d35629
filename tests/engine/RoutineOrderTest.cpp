/*
 * Pins down the order in which waiting routines resume. Small coroutines wait in different ways
 * and then append a name with the frame number to a shared Events list, and the tests step the
 * harness and compare the whole list. The rules checked are that waits ending on the same frame
 * resume in start order whatever their kind, that a wait begun during a pass ends in a later one,
 * and that end-of-frame waits come after the ordinary pass. Stopped routines and those of
 * destroyed owners must leave no entry.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Task.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

using Events = std::vector<std::string>;

class Host : public Component {};

// Adds a component to a new object on each update while it churns, so the run state moves
// before every routine pass of those frames.
class Churn : public Component {
public:
    bool churning = false;
    void update() override {
        if (churning) Engine::current().createObject("churned").addComponent<Host>();
    }
};

// With the frame in the text, as in "game@30", one comparison checks order and timing together.
void mark(Events* events, const std::string& what) {
    events->push_back(what + "@" + std::to_string(Time::frameCount()));
}

// The name is taken by value because a coroutine copies its parameters into its frame; a reference
// to the caller's temporary string would dangle after the first wait.
Routine afterGameTime(Events* ev, std::string what, double s) {
    co_await waitSeconds(s);
    mark(ev, what);
}
Routine afterRealTime(Events* ev, std::string what, double s) {
    co_await waitRealtime(s);
    mark(ev, what);
}
Routine untilFrame(Events* ev, std::string what, uint64_t frame) {
    co_await waitUntil([frame] { return Time::frameCount() >= frame; });
    mark(ev, what);
}
Routine nextFramesUntil(Events* ev, std::string what, uint64_t frame) {
    for (;;) {
        co_await nextFrame();
        if (Time::frameCount() == frame) break;
    }
    mark(ev, what);
}
Task<void> taskAfterGameTime(Events* ev, std::string what, double s) {
    co_await waitSeconds(s);
    mark(ev, what);
}
// Takes a pointer because the flag changes after the start; the bool must stay alive as long as
// the wait does.
Routine untilFlag(Events* ev, std::string what, const bool* flag) {
    co_await waitUntil([flag] { return *flag; });
    mark(ev, what);
}
Routine setsFlagNextFrame(Events* ev, bool* flag) {
    co_await nextFrame();
    *flag = true;
    mark(ev, "set");
}
Routine zeroWaits(Events* ev, std::string what, int times) {
    for (int i = 0; i < times; ++i) {
        co_await waitSeconds(0);
        mark(ev, what);
    }
}
Routine nextFrameOnce(Events* ev, std::string what) {
    co_await nextFrame();
    mark(ev, what);
}
Routine twoGameWaits(Events* ev, double s) {
    co_await waitSeconds(s);
    mark(ev, "first");
    co_await waitSeconds(s);
    mark(ev, "second");
}
Routine countFrames(int* steps) {
    for (;;) {
        co_await nextFrame();
        ++*steps;
    }
}
Routine endsOfFrames(Events* ev, std::string what, int times) {
    for (int i = 1; i <= times; ++i) {
        co_await endOfFrame();
        mark(ev, what + std::to_string(i));
    }
}

struct RoutineOrderFixture : ::testing::Test {
    EngineHarness h;
    Events events;
    Host* host = nullptr;
    void SetUp() override { host = &h.engine().createObject("host").addComponent<Host>(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) h.step();
    }
};

}  // namespace

TEST_F(RoutineOrderFixture, WaitsEndingOnTheSameFrameResumeInStartOrder) {
    constexpr uint64_t kFrame = 30;  // 0.5 s at 60 frames a second
    // At 60 frames a second 0.49 s is 29.4 frames and 0.485 s is 29.1, so both waits end on frame
    // 30, as 0.5 s does. Sorting by due time would put the shorter ones first; start order must
    // win instead.
    host->startRoutine(afterGameTime(&events, "game", 0.5));
    host->startRoutine(afterRealTime(&events, "real", 0.49));
    host->startRoutine(untilFrame(&events, "until", kFrame));
    host->startRoutine(afterGameTime(&events, "earlier-due game", 0.49));
    host->startRoutine(nextFramesUntil(&events, "next", kFrame));
    // The task belongs to no component and nothing awaits it, yet it runs and takes its place
    // between the routines started before and after it.
    Task<void> task = taskAfterGameTime(&events, "task", 0.5);
    host->startRoutine(afterRealTime(&events, "earlier-due real", 0.485));
    steps(static_cast<int>(kFrame) - 1);
    EXPECT_TRUE(events.empty());
    h.step();
    EXPECT_EQ(events, (Events{"game@30", "real@30", "until@30", "earlier-due game@30", "next@30", "task@30",
                              "earlier-due real@30"}));
    EXPECT_TRUE(task.done());
}

TEST_F(RoutineOrderFixture, APredicateSeesWhatEarlierRoutinesDidInThePass) {
    bool flag = false;
    host->startRoutine(untilFlag(&events, "before", &flag));
    host->startRoutine(setsFlagNextFrame(&events, &flag));
    host->startRoutine(untilFlag(&events, "after", &flag));
    steps(2);
    // On frame 1 the first routine is asked while the flag is still false. The setter then runs,
    // and the third routine sees the new value in the same pass; the first gets its next turn on
    // frame 2.
    EXPECT_EQ(events, (Events{"set@1", "after@1", "before@2"}));
}

TEST_F(RoutineOrderFixture, ARoutineStartedDuringThePassFirstResumesInTheNext) {
    // The lambda captures nothing: captures live in the closure object and not in the coroutine
    // frame, so what the body needs comes in as parameters.
    auto outer = [](Host* h, Events* ev) -> Routine {
        co_await nextFrame();
        h->startRoutine(zeroWaits(ev, "inner zero", 1));
        // Frame 0 is already past, so the condition holds from the start, and the wait must still
        // last until the next pass.
        h->startRoutine(untilFrame(ev, "inner until", 0));
        h->startRoutine(nextFrameOnce(ev, "inner next"));
        mark(ev, "outer");
    };
    host->startRoutine(outer(host, &events));
    host->startRoutine(nextFrameOnce(&events, "later"));
    steps(3);
    EXPECT_EQ(events, (Events{"outer@1", "later@1", "inner zero@2", "inner until@2", "inner next@2"}));
}

TEST_F(RoutineOrderFixture, ZeroSecondWaitsResumeOncePerPass) {
    host->startRoutine(zeroWaits(&events, "zero", 3));
    steps(4);
    // Each zero wait costs one frame, so three waits fill frames 1 to 3 and the fourth step adds
    // nothing.
    EXPECT_EQ(events, (Events{"zero@1", "zero@2", "zero@3"}));

    events.clear();
    Time::setTimeScale(0);  // game time stands still; a wait of no time still ends at the next pass
    host->startRoutine(zeroWaits(&events, "paused", 2));
    steps(3);
    // Four steps came before this start, so the two waits end on frames 5 and 6.
    EXPECT_EQ(events, (Events{"paused@5", "paused@6"}));
}

TEST_F(RoutineOrderFixture, WaitsKeepTheirFramesWhileTheRunStateMoves) {
    auto& churn = h.engine().createObject("churn").addComponent<Churn>();
    int frames = 0;
    host->startRoutine(twoGameWaits(&events, 0.5));
    host->startRoutine(countFrames(&frames));
    steps(25);
    churn.churning = true;  // frames 26 to 35: the first wait ends under a moving run state
    steps(10);
    churn.churning = false;
    steps(30);
    // The second wait begins on frame 30 and lasts 30 frames, so it must end on 60 with no drift
    // from the churn. The counter runs once in each of the 25 + 10 + 30 = 65 frames.
    EXPECT_EQ(events, (Events{"first@30", "second@60"}));
    EXPECT_EQ(frames, 65);
}

TEST_F(RoutineOrderFixture, AStoppedWaitLeavesNoTrace) {
    auto stopped = host->startRoutine(afterGameTime(&events, "stopped", 0.5));
    steps(10);
    host->stopRoutine(stopped);
    host->startRoutine(afterGameTime(&events, "later", 0.25));  // started at 10/60 s, due at 25
    steps(40);
    // The stopped wait was due on frame 30 and the run goes on to frame 50, so a leftover would
    // show up here.
    EXPECT_EQ(events, Events{"later@25"});
}

TEST_F(RoutineOrderFixture, AnOwnerDestroyedDuringThePassIsNotResumedAfterIt) {
    auto& other = h.engine().createObject("other").addComponent<Host>();
    auto destroys = [](Events* ev, Host* victim) -> Routine {
        co_await nextFrame();
        // The victim has another routine due later in this same pass, so the destruction must
        // count at once and not from the next frame.
        engine::destroy(*victim);
        mark(ev, "destroyed");
    };
    host->startRoutine(nextFrameOnce(&events, "own"));
    other.startRoutine(nextFrameOnce(&events, "victim before"));
    host->startRoutine(destroys(&events, &other));
    other.startRoutine(nextFrameOnce(&events, "victim after"));
    steps(3);
    EXPECT_EQ(events, (Events{"own@1", "victim before@1", "destroyed@1"}));
}

TEST_F(RoutineOrderFixture, EndOfFrameWaitsResumeInStartOrder) {
    host->startRoutine(endsOfFrames(&events, "a", 2));
    host->startRoutine(nextFrameOnce(&events, "next"));
    host->startRoutine(endsOfFrames(&events, "b", 2));
    steps(3);
    // Routine a started first, yet next@1 precedes a1@1, because the end of the frame is a stage
    // after the ordinary pass. A routine that waits again from that stage resumes at the end of
    // the following frame.
    EXPECT_EQ(events, (Events{"next@1", "a1@1", "b1@1", "a2@2", "b2@2"}));
}

TEST_F(RoutineOrderFixture, AnOwnerDestroyedByAPredicateIsNotResumedAfterIt) {
    auto& other = h.engine().createObject("other").addComponent<Host>();
    host->startRoutine(nextFrameOnce(&events, "own"));
    other.startRoutine(nextFrameOnce(&events, "victim before"));
    auto destroys = [](Events* ev, Host* victim) -> Routine {
        // Here the owner dies inside a predicate, while the pass is still deciding whether to
        // resume this routine. The routine itself belongs to host, so it goes on and leaves its
        // mark.
        co_await waitUntil([victim] {
            engine::destroy(*victim);
            return true;
        });
        mark(ev, "destroyed");
    };
    host->startRoutine(destroys(&events, &other));
    other.startRoutine(nextFrameOnce(&events, "victim after"));
    steps(3);
    EXPECT_EQ(events, (Events{"own@1", "victim before@1", "destroyed@1"}));
}
