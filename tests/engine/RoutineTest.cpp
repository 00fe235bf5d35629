/*
 * Covers the life of a routine from start to end: what each kind of wait measures, how routines
 * nest and await tasks, and what stops them. Routines are started on a Host component, run at once
 * up to their first wait, and resume as the harness steps frames. Host records marks with frame
 * numbers, while Loop and FrameGuard show how often a looping routine resumed and whether its
 * coroutine frame was freed. The later tests end routines by handle, by owner, by deactivation, by
 * exception and from within themselves.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/Engine.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

class Host : public Component {
public:
    std::vector<std::string> events;
    int updates = 0;
    void update() override { ++updates; }
    void mark(const std::string& e) { events.push_back(e + "@" + std::to_string(Time::frameCount())); }
};

// Sets its flag when destroyed, so a test sees the routine's frame being freed.
struct FrameGuard {
    bool* freed;
    explicit FrameGuard(bool* f) : freed(f) {}
    // Destroying a suspended coroutine runs the destructors of its live locals, so the flag is set
    // even when the body does not reach its end.
    ~FrameGuard() { *freed = true; }
};

// What a looping routine saw; shared with its frame, which may outlive the test's locals.
struct Loop {
    bool freed = false;
    int steps = 0;
};
using LoopRef = std::shared_ptr<Loop>;
LoopRef makeLoop() { return std::make_shared<Loop>(); }

struct RoutineFixture : ::testing::Test {
    EngineHarness h;
    GameObject* object = nullptr;
    Host* host = nullptr;
    void SetUp() override {
        object = &h.engine().createObject("host");
        host = &object->addComponent<Host>();
    }
};

Routine waitGame(Host* h, double s) {
    co_await waitSeconds(s);
    h->mark("game");
}
Routine waitReal(Host* h, double s) {
    co_await waitRealtime(s);
    h->mark("real");
}
Routine twoNextFrames(Host* h) {
    h->mark("begin");
    co_await nextFrame();
    h->mark("next");
    co_await nextFrame();
    h->mark("next");
}
Routine untilFlag(Host* h, const bool* flag) {
    co_await waitUntil([flag] { return *flag; });
    h->mark("until");
}
Routine whileFlag(Host* h, const bool* flag) {
    co_await waitWhile([flag] { return *flag; });
    h->mark("while");
}
Routine child(Host* h, int frames) {
    for (int i = 0; i < frames; ++i) co_await nextFrame();
    h->mark("child");
}
Routine parent(Host* h) {
    h->mark("parent");
    co_await child(h, 2);
    h->mark("parent");
}
// The throw comes after a wait, so the exception has to reach the parent from a resumed child and
// not from the first call.
Routine throwingChild() {
    co_await nextFrame();
    throw std::runtime_error("child failed");
}
Routine catchingParent(Host* h) {
    try {
        co_await throwingChild();
    } catch (const std::runtime_error& e) {
        h->mark(e.what());
    }
}
Task<int> slowValue() {
    co_await delay(100);
    co_return 7;
}
Routine awaitTask(Host* h) {
    int v = co_await slowValue();
    h->mark("task" + std::to_string(v));
}
Routine forever(LoopRef loop) {
    // Locals of a coroutine are destroyed before its parameter copies, so the Loop behind this
    // pointer is still alive when the guard writes to it.
    FrameGuard guard(&loop->freed);
    for (;;) {
        co_await nextFrame();
        ++loop->steps;
    }
}
Routine stopsItself(Host* h) {
    h->mark("before");
    // A coroutine cannot be freed while it is executing, so the stop takes hold at the next
    // co_await and the last mark is not reached.
    h->stopAllRoutines();
    h->mark("still running until the next wait");
    co_await nextFrame();
    h->mark("after");
}
Routine destroysItsObject(Host* h, bool* freed) {
    FrameGuard guard(freed);
    // Nothing of h is used after this call, since the routine does not come back from the wait
    // below.
    engine::destroy(h->gameObject());
    co_await nextFrame();
    h->mark("after");
}
Routine throws(Host* h) {
    co_await nextFrame();
    h->mark("throwing");
    throw std::runtime_error("boom");
}

Routine atEndsOfFrames(Host* h, std::string what, int times) {
    for (int i = 1; i <= times; ++i) {
        co_await endOfFrame();
        h->mark(what + std::to_string(i));
    }
}
Task<void> taskAtEndOfFrame(Host* h) {
    co_await endOfFrame();
    h->mark("task");
}

// Begins waits for the end of the frame from its update and its late update once armed.
class EndOfFrameStarter : public Component {
public:
    Host* host = nullptr;
    bool armed = false;
    Task<void> task;
    void update() override {
        if (!armed) return;
        host->startRoutine(atEndsOfFrames(host, "update", 2));
        // Kept in a member so that the task object outlives this call.
        task = taskAtEndOfFrame(host);
    }
    void lateUpdate() override {
        if (!armed) return;
        host->startRoutine(atEndsOfFrames(host, "late", 1));
        // Cleared here and not in update, or the late update of the same frame would find it false
        // and start nothing.
        armed = false;
    }
};

}  // namespace

TEST_F(RoutineFixture, EndOfFrameWaitsBegunDuringTheFrameEndInIt) {
    auto& starter = h.engine().createObject("starter").addComponent<EndOfFrameStarter>();
    starter.host = host;
    bool hookArmed = false;
    // The hook captures by reference, so hookArmed can be switched on later, together with the
    // starter's flag.
    auto hook = h.engine().addFrameHook(FramePhase::Tweens, [&] {
        if (hookArmed) host->startRoutine(atEndsOfFrames(host, "hook", 1));
        hookArmed = false;
    });
    for (int i = 0; i < 3; ++i) h.step();  // frames with nothing waiting for their end
    EXPECT_TRUE(host->events.empty());
    starter.armed = hookArmed = true;
    h.step();
    // The waits begin in the order update, task, hook, late update, and end in that order on the
    // fourth frame, the one in which they began.
    EXPECT_EQ(host->events, (std::vector<std::string>{"update1@4", "task@4", "hook1@4", "late1@4"}));
    h.step();
    h.step();
    // Four marks come from frame 4 and one from frame 5, as only the routine begun in update waits
    // a second time.
    EXPECT_EQ(host->events.size(), 5u);
    EXPECT_EQ(host->events.back(), "update2@5") << "a routine that waits again ends at the next frame's end";
}

TEST_F(RoutineFixture, WaitSecondsUsesGameTimeAndStopsAtTimeScaleZero) {
    host->startRoutine(waitGame(host, 1.0));
    // 0.98 s is 58.8 frames, so 59 run, leaving one more before the 1 s wait ends on frame 60.
    h.runFor(0.98);
    EXPECT_EQ(Time::frameCount(), 59u);
    EXPECT_TRUE(host->events.empty());
    h.step();
    ASSERT_EQ(host->events.size(), 1u);
    EXPECT_EQ(host->events[0], "game@60");

    host->events.clear();
    Time::setTimeScale(0);
    host->startRoutine(waitGame(host, 0.5));
    h.runFor(5);
    EXPECT_TRUE(host->events.empty());
    Time::setTimeScale(1);
    // 0.51 s covers 30.6 frames, enough for a wait of 30. The five seconds spent at scale 0 have
    // not shortened it.
    h.runFor(0.51);
    EXPECT_EQ(host->events.size(), 1u);
}

TEST_F(RoutineFixture, WaitRealtimeRunsAtTimeScaleZero) {
    Time::setTimeScale(0);
    host->startRoutine(waitReal(host, 1.0));
    h.runFor(0.98);
    EXPECT_TRUE(host->events.empty());
    h.step();
    // Real time moves on with the stepped frames even at scale 0, so the wait ends on frame 60 as
    // a game wait would at scale 1.
    EXPECT_EQ(host->events, std::vector<std::string>{"real@60"});
}

TEST_F(RoutineFixture, NextFrameResumesOnEachFollowingFrame) {
    // Starting on frame 1 instead of 0 shows that the waits count from the start of the routine.
    h.step();
    host->startRoutine(twoNextFrames(host));
    h.step();
    h.step();
    h.step();
    EXPECT_EQ(host->events, (std::vector<std::string>{"begin@1", "next@2", "next@3"}));
}

TEST_F(RoutineFixture, WaitUntilAndWaitWhileFollowTheirPredicates) {
    bool open = false, busy = true;
    host->startRoutine(untilFlag(host, &open));
    host->startRoutine(whileFlag(host, &busy));
    h.runFor(1);
    EXPECT_TRUE(host->events.empty());
    open = true;
    h.step();
    busy = false;
    h.step();
    // One second is 60 frames, so each change is noticed on the very next step: 61 for the first
    // flag and 62 for the second.
    EXPECT_EQ(host->events, (std::vector<std::string>{"until@61", "while@62"}));
}

TEST_F(RoutineFixture, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    host->startRoutine(parent(host));
    for (int i = 0; i < 4; ++i) h.step();
    // The body runs inside startRoutine up to its first wait, hence parent@0. When the child ends
    // on frame 2 the parent goes on in that same frame, so nesting costs no extra one.
    EXPECT_EQ(host->events, (std::vector<std::string>{"parent@0", "child@2", "parent@2"}));
}

TEST_F(RoutineFixture, NestedRoutineExceptionReachesTheParent) {
    host->startRoutine(catchingParent(host));
    h.step();
    EXPECT_EQ(host->events, std::vector<std::string>{"child failed@1"});
    // The parent caught the exception, so it must not be reported as one that escaped a routine.
    EXPECT_FALSE(h.log().contains("Exception in routine"));
}

TEST_F(RoutineFixture, AwaitsATaskAndGetsItsValue) {
    Time::setTimeScale(0);  // the task's delay runs on real time
    host->startRoutine(awaitTask(host));
    ASSERT_TRUE(h.runUntil([&] { return !host->events.empty(); }, 1.0));
    EXPECT_EQ(host->events[0].substr(0, 6), "task7@");
    // The delay of 100 counts milliseconds, so the value is due at 0.1 s; two frames of slack
    // allow for rounding up to whole frames.
    EXPECT_NEAR(Time::realTime(), 0.1, 2 * EngineHarness::kFrame);
}

TEST_F(RoutineFixture, StoppedByHandleFreesItsFrame) {
    auto loop = makeLoop();
    auto handle = host->startRoutine(forever(loop));
    h.step();
    h.step();
    EXPECT_TRUE(handle.running());
    host->stopRoutine(handle);
    EXPECT_FALSE(handle.running());
    // Checked before the next step: the coroutine frame is freed within the stopRoutine call
    // itself.
    EXPECT_TRUE(loop->freed);
    h.step();
    EXPECT_EQ(loop->steps, 2);
    host->stopRoutine(handle);  // stopping twice is harmless
    // A handle tied to no routine is accepted as well.
    host->stopRoutine(RoutineHandle{});
}

TEST_F(RoutineFixture, StopAllRoutinesStopsOnlyThisComponentsRoutines) {
    auto& other = h.engine().createObject("other").addComponent<Host>();
    auto a = makeLoop(), b = makeLoop(), c = makeLoop();
    host->startRoutine(forever(a));
    host->startRoutine(forever(b));
    other.startRoutine(forever(c));
    h.step();
    host->stopAllRoutines();
    h.step();
    EXPECT_TRUE(a->freed);
    EXPECT_TRUE(b->freed);
    EXPECT_FALSE(c->freed);
    EXPECT_EQ(a->steps, 1);
    // The other component's loop ran in both frames, while the stopped ones keep the single step
    // from before the stop.
    EXPECT_EQ(c->steps, 2);
}

TEST_F(RoutineFixture, DestroyingTheOwnerStopsItsRoutines) {
    auto loop = makeLoop();
    host->startRoutine(forever(loop));
    h.step();
    engine::destroy(*object);
    h.step();
    // Read after a step and not straight after destroy, so the test does not demand that the
    // routine be freed inside the call.
    EXPECT_TRUE(loop->freed);
    EXPECT_EQ(loop->steps, 1);
}

TEST_F(RoutineFixture, DestroyingTheOwnerComponentStopsItsRoutines) {
    auto loop = makeLoop();
    host->startRoutine(forever(loop));
    h.step();
    // Only the component goes and its object stays, so a routine must end with the component that
    // started it.
    engine::destroy(*host);
    h.step();
    h.step();
    EXPECT_TRUE(loop->freed);
    EXPECT_EQ(loop->steps, 1);
}

TEST_F(RoutineFixture, DeactivatingTheObjectStopsRoutinesForGood) {
    auto& child = object->createChild("child").addComponent<Host>();
    auto own = makeLoop(), below = makeLoop();
    host->startRoutine(forever(own));
    child.startRoutine(forever(below));
    h.step();
    object->setActive(false);
    // Both frames are freed before setActive returns, including that of the routine on the child
    // object, which was not switched off directly.
    EXPECT_TRUE(own->freed);
    EXPECT_TRUE(below->freed);
    object->setActive(true);
    h.step();
    // Both counts stay at one after the object is active again: deactivation ends routines, it
    // does not pause them.
    EXPECT_EQ(own->steps, 1);
    EXPECT_EQ(below->steps, 1);
}

TEST_F(RoutineFixture, CannotStartOnAnInactiveObject) {
    object->setActive(false);
    auto loop = makeLoop();
    auto handle = host->startRoutine(forever(loop));
    // A refused start still returns a handle, one that is not running. The freed flag is not
    // checked because the body has not run and so has built no FrameGuard.
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(h.log().contains("Routine couldn't be started"));
    object->setActive(true);
    h.step();
    EXPECT_EQ(loop->steps, 0);  // never started; its frame is freed at once (the leak check sees it)
}

TEST_F(RoutineFixture, DisablingTheComponentKeepsRoutinesRunning) {
    auto loop = makeLoop();
    host->startRoutine(forever(loop));
    // A disabled component differs from an inactive object: the loop still resumes on both frames.
    host->setEnabled(false);
    h.step();
    h.step();
    EXPECT_EQ(loop->steps, 2);
}

TEST_F(RoutineFixture, RoutineThatStopsItselfEndsAtItsNextWait) {
    host->startRoutine(stopsItself(host));
    h.step();
    h.step();
    EXPECT_EQ(host->events, (std::vector<std::string>{"before@0", "still running until the next wait@0"}));
}

TEST_F(RoutineFixture, RoutineThatDestroysItsObjectEndsCleanly) {
    bool freed = false;
    Weak<GameObject> weak(object);
    // The body runs at once up to its first wait, so the object is destroyed while startRoutine is
    // still being carried out on its own component.
    host->startRoutine(destroysItsObject(host, &freed));
    h.step();
    EXPECT_TRUE(freed);
    EXPECT_FALSE(weak.exists());
}

TEST_F(RoutineFixture, ExceptionIsLoggedWithTheComponentAndTheFrameGoesOn) {
    host->startRoutine(throws(host));
    h.step();
    // The log names the component's full type, namespace included, so renaming or moving Host
    // changes the expected text.
    EXPECT_TRUE(h.log().contains("Exception in routine of (anonymous namespace)::Host: boom"));
    int before = host->updates;
    h.step();
    h.step();
    // The component survives its routine's exception and is still updated once per frame.
    EXPECT_EQ(host->updates, before + 2);
    auto loop = makeLoop();
    host->startRoutine(forever(loop));  // the component can start new ones
    h.step();
    EXPECT_EQ(loop->steps, 1);
}

TEST_F(RoutineFixture, PredicateThatStopsItsOwnRoutineIsSafe) {
    RoutineHandle handle;
    bool freed = false;
    auto body = [](Host* h, bool* f) -> Routine {
        FrameGuard g(f);
        co_await waitUntil([h] {
            // The stop arrives while the routine's own wait is evaluating this predicate. Although
            // it then returns true, the routine must not resume, and its frame must still be
            // freed.
            h->stopAllRoutines();
            return true;
        });
        h->mark("resumed");
    };
    handle = host->startRoutine(body(host, &freed));
    h.step();
    h.step();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(host->events.empty());
}

TEST_F(RoutineFixture, RoutineStartedFromARoutineRunsAtOnce) {
    auto outer = [](Host* h) -> Routine {
        co_await nextFrame();
        h->startRoutine(twoNextFrames(h));
        h->mark("outer");
    };
    host->startRoutine(outer(host));
    h.step();
    h.step();
    // The inner routine runs up to its first wait inside startRoutine, so begin@1 precedes
    // outer@1. That wait, begun during frame 1, ends on frame 2, and the test stops before the
    // second one ends.
    EXPECT_EQ(host->events, (std::vector<std::string>{"begin@1", "outer@1", "next@2"}));
}
