/*
 * Checks coroutine tasks, which begin running at the call, suspend at an await and go on as the
 * engine is stepped. The small coroutines at the top each show one behaviour; the tests start
 * them, pump the harness and read the outcome through the task handle. They cover delays in real
 * time, worker threads, exceptions passed through awaits, tasks shared by several waiters, and the
 * release of suspended coroutines when the engine ends.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Lives as a local inside a coroutine, so its destructor reports that the coroutine's frame was
// destroyed, even if the body never ran to its end.
struct FrameGuard {
    bool* freed;
    explicit FrameGuard(bool* f) : freed(f) {}
    ~FrameGuard() { *freed = true; }
};

Task<int> startsAtOnce(bool* started) {
    *started = true;
    co_await delay(10);
    co_return 1;
}
Task<> waitsMilliseconds(double ms) { co_await delay(ms); }
// The first id is taken on the worker and the second after the await, which shows where the
// coroutine continues.
Task<std::thread::id> hopsToAWorker(std::thread::id* worker) {
    *worker = co_await runAsync([] { return std::this_thread::get_id(); });
    co_return std::this_thread::get_id();
}
Task<int> fails() {
    co_await delay(10);
    throw std::runtime_error("inner failed");
}
Task<int> failsAtOnce() {
    throw std::logic_error("failed before any wait");
    // Never reached, but a body without any co_ keyword is an ordinary function. The throw would
    // then hit the caller instead of being stored in the task.
    co_return 0;
}
Task<std::string> catches() {
    try {
        co_await fails();
    } catch (const std::runtime_error& e) {
        co_return std::string("caught ") + e.what();
    }
    co_return "no exception";
}
Task<int> passesOn() {
    int v = co_await fails();
    co_return v + 1;
}
Task<int> workerThrows() {
    co_return co_await runAsync([]() -> int { throw std::runtime_error("worker failed"); });
}
Task<std::string> text() {
    co_await delay(1);
    co_return std::string("a text long enough to live on the heap, not in the string itself");
}
// Both tasks are already running when they are passed in, so their waits overlap. With 200 ms and
// 10 ms, b is long finished when its turn comes, and awaiting a completed task must still give its
// value.
Task<int> sum(Task<int> a, Task<int> b) {
    int x = co_await a;
    int y = co_await b;
    co_return x + y;
}
Task<int> value(int v, double ms) {
    co_await delay(ms);
    co_return v;
}
Task<int> awaitShared(Task<int> t) { co_return co_await t; }
Task<> hangs(bool* freed) {
    FrameGuard guard(freed);
    co_await waitUntil([] { return false; });
}
Task<> awaitsHanging(bool* freed, bool* innerFreed) {
    FrameGuard guard(freed);
    co_await hangs(innerFreed);
}
Task<> delayed(bool* freed) {
    FrameGuard guard(freed);
    co_await delay(60000);
}

class Owner : public Component {};

// The weak reference is a by-value parameter and so lives in the coroutine frame across the wait,
// where a plain reference to the owner would dangle.
Task<> touchesOwnerLater(Weak<Owner> owner, bool* sawGone) {
    co_await delay(100);
    *sawGone = !owner;
}

}  // namespace

TEST(Tasks, StartEagerly) {
    EngineHarness h;
    bool started = false;
    auto t = startsAtOnce(&started);
    EXPECT_TRUE(started);
    EXPECT_FALSE(t.done());
    ASSERT_TRUE(h.runUntil([&] { return t.done(); }, 1));
    EXPECT_EQ(t.result(), 1);
}

TEST(Tasks, DelayRunsOnRealTimeDuringAPause) {
    EngineHarness h;
    // A scale of 0 freezes game time, which is why Time::time() is still 0 at the end. The delay
    // counts unscaled time: pending after 230 ms, done after 250.
    Time::setTimeScale(0);
    auto t = waitsMilliseconds(250);
    h.runFor(0.23);
    EXPECT_FALSE(t.done());
    h.runFor(0.02);
    EXPECT_TRUE(t.done());
    EXPECT_EQ(Time::time(), 0.0);
}

TEST(Tasks, RunAsyncWorksOnAWorkerAndContinuesOnTheMainThread) {
    EngineHarness h;
    std::thread::id worker;
    auto t = hopsToAWorker(&worker);
    ASSERT_TRUE(h.waitFor([&] { return t.done(); }));
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(t.result(), std::this_thread::get_id());
}

TEST(Tasks, ExceptionsPropagateThroughAwaits) {
    EngineHarness h;
    auto caught = catches();
    auto passed = passesOn();
    auto fromWorker = workerThrows();
    // Fails during the call itself, yet nothing is thrown here; the exception waits in the task
    // until result is read. It is left out of the wait below because it is already over.
    auto immediate = failsAtOnce();
    ASSERT_TRUE(h.pumpUntil([&] { return caught.done() && passed.done() && fromWorker.done(); }));
    EXPECT_EQ(caught.result(), "caught inner failed");
    EXPECT_TRUE(passed.failed());
    EXPECT_THROW(passed.result(), std::runtime_error);
    EXPECT_THROW(fromWorker.result(), std::runtime_error);
    EXPECT_TRUE(immediate.failed());
    EXPECT_THROW(immediate.result(), std::logic_error);
}

TEST(Tasks, UnobservedFailureIsLogged) {
    EngineHarness h;
    {
        auto t = fails();
        h.runFor(0.1);
        // Asking failed does not count as observing the error, since result is never read, so the
        // failure is still logged.
        EXPECT_TRUE(t.failed());
    }
    EXPECT_TRUE(h.log().contains("Unobserved task failure: inner failed"));
}

TEST(Tasks, ResultCanBeReadMoreThanOnce) {
    EngineHarness h;
    auto t = text();
    ASSERT_TRUE(h.runUntil([&] { return t.done(); }, 1));
    std::string first = t.result();
    // A result that was moved out on the first read would leave nothing equal to compare with
    // here.
    EXPECT_EQ(t.result(), first);
    EXPECT_FALSE(first.empty());
}

TEST(Tasks, ThenRunsWhenDoneOrAtOnce) {
    EngineHarness h;
    int calls = 0;
    auto t = value(3, 50);
    t.then([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(h.runUntil([&] { return t.done(); }, 1));
    EXPECT_EQ(calls, 1);
    // The task is already done, so this callback runs inside then without another step. The
    // earlier one is not run again, giving 2 and not 3.
    t.then([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST(Tasks, AwaitedTasksFinishInAnyOrder) {
    EngineHarness h;
    auto t = sum(value(2, 200), value(40, 10));
    ASSERT_TRUE(h.runUntil([&] { return t.done(); }, 1));
    EXPECT_EQ(t.result(), 42);
}

TEST(Tasks, OneTaskCanBeAwaitedByMany) {
    EngineHarness h;
    // Copies of a task refer to the same running coroutine, so both waiters get the value 5 from a
    // single run.
    auto shared = value(5, 50);
    auto a = awaitShared(shared);
    auto b = awaitShared(shared);
    ASSERT_TRUE(h.runUntil([&] { return a.done() && b.done(); }, 1));
    EXPECT_EQ(a.result(), 5);
    EXPECT_EQ(b.result(), 5);
}

TEST(Tasks, WeakReferenceTellsAContinuationItsObjectIsGone) {
    EngineHarness h;
    auto& owner = h.engine().createObject("owner").addComponent<Owner>();
    bool sawGone = false;
    auto t = touchesOwnerLater(Weak<Owner>(owner), &sawGone);
    // Destroyed before the first step, so the owner is gone by the time the 100 ms wait ends.
    engine::destroy(owner.gameObject());
    ASSERT_TRUE(h.runUntil([&] { return t.done(); }, 1));
    EXPECT_TRUE(sawGone);
}

TEST(Tasks, SuspendedTasksAreFreedAtShutdown) {
    // Declared outside the block because the guards write to these flags while the engine is
    // shutting down.
    bool hanging = false, outer = false, inner = false, waiting = false;
    {
        EngineHarness h;
        auto a = hangs(&hanging);
        // Two frames hang here, the awaiting one and the one it awaits, and shutdown has to free
        // both.
        auto b = awaitsHanging(&outer, &inner);
        auto c = delayed(&waiting);
        std::thread::id worker;
        auto d = hopsToAWorker(&worker);  // its worker may still run when the engine ends
        h.step();
        // Nothing may be freed while the engine is alive; otherwise the checks after the block
        // would prove nothing about shutdown.
        EXPECT_FALSE(hanging || outer || inner || waiting);
    }
    EXPECT_TRUE(hanging);
    EXPECT_TRUE(outer);
    EXPECT_TRUE(inner);
    EXPECT_TRUE(waiting);
}
