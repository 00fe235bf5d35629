/*
 * Steps an engine by hand and compares what ran, and in which order, with an expected trace. The
 * fixture puts one recording component, two routines and two frame hooks on a single shared trace,
 * so the order of entries is the order of the phases. The later tests use engines of their own for
 * posted work, hooks, application events, the current engine, background jobs and removal of
 * components. Queued work runs only inside a step, so each test queues first, steps, then looks.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "support/EngineHarness.h"
#include "support/LifecycleRecorder.h"

using namespace engine;
using testing_support::EngineHarness;
using testing_support::LifecycleRecorder;
using testing_support::TraceRef;

namespace {

// Records every phase of the frame it can see, and destroys its object when asked.
class FrameProbe : public LifecycleRecorder {
public:
    using LifecycleRecorder::LifecycleRecorder;
    // Set between frames; the next update then destroys the object midway through that frame.
    bool destroySelf = false;
    void update() override {
        LifecycleRecorder::update();
        if (destroySelf) engine::destroy(gameObject());
    }
};

// Waits before it records, so each pass of the loop adds one entry per frame. The loop has no end
// of its own: it stops when the probe's object is destroyed.
Routine everyFrame(FrameProbe* p) {
    for (;;) {
        co_await nextFrame();
        p->record("routine");
    }
}

Routine everyEndOfFrame(FrameProbe* p) {
    for (;;) {
        co_await endOfFrame();
        p->record("endOfFrame");
    }
}

struct FrameFixture : ::testing::Test {
    // Declared before the trace, so it is destroyed after it. The hooks and queued callbacks
    // therefore capture their own TraceRef instead of reaching through the fixture.
    EngineHarness h;
    TraceRef trace = testing_support::makeTrace();
    FrameProbe* probe = nullptr;

    void SetUp() override {
        auto& e = h.engine();
        probe = &e.createObject("probe").addComponent<FrameProbe>(trace, "p");
        probe->startRoutine(everyFrame(probe));
        probe->startRoutine(everyEndOfFrame(probe));
        // The returned connection is released, not kept: the hook has to go on running after this
        // function returns.
        e.addFrameHook(FramePhase::Navigation, [t = trace] { t->push_back("navigation"); }).release();
        e.addFrameHook(FramePhase::Tweens, [t = trace] { t->push_back("tweens"); }).release();
        // Drops what the probe recorded while it was being added, so that a test's trace starts
        // with its first frame.
        trace->clear();
    }
    void queueOutsideWork() {
        // Posted work and input go into separate queues; the traces below show posted work running
        // first.
        h.engine().post([t = trace] { t->push_back("posted"); });
        h.engine().injectInput([t = trace] { t->push_back("input"); });
    }
};

}  // namespace

TEST_F(FrameFixture, FirstFrameRunsPhasesInOrder) {
    queueOutsideWork();
    h.step(0.01);  // shorter than a fixed step
    EXPECT_EQ(*trace, (testing_support::Trace{"posted", "input", "p.start", "p.update", "p.routine", "navigation",
                                              "tweens", "p.lateUpdate", "p.endOfFrame"}));
}

TEST_F(FrameFixture, LaterFrameRunsFixedStepBeforeUpdateAndDestroysLast) {
    h.step(0.01);
    trace->clear();
    queueOutsideWork();
    // The probe records p.update and then destroys its object, so p.lateUpdate is absent from this
    // frame while the hooks, which don't belong to the object, still run.
    probe->destroySelf = true;
    h.step(0.02);
    EXPECT_EQ(*trace, (testing_support::Trace{"posted", "input", "p.fixedUpdate", "p.update", "navigation", "tweens",
                                              "p.onDisable", "p.onDestroy"}));
    // The object's routines stop as soon as it is destroyed, before their phase.
}

TEST_F(FrameFixture, StartRunsBeforeTheFirstFixedUpdate) {
    // Long enough for two fixed steps in one frame; both run after start and before the single
    // update.
    h.step(0.05);
    ASSERT_GE(trace->size(), 3u);
    EXPECT_EQ((*trace)[0], "p.start");
    EXPECT_EQ((*trace)[1], "p.fixedUpdate");
    EXPECT_EQ((*trace)[2], "p.fixedUpdate");
    EXPECT_EQ((*trace)[3], "p.update");
}

TEST(EngineFrame, PostedContinuationsRunInOrderFromOtherThreads) {
    EngineHarness h;
    std::vector<int> order;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) h.engine().post([&order, i] { order.push_back(i); });
    });
    // After the join all 100 callbacks are queued, and the worker never touches the vector itself:
    // the callbacks fill it during the step below.
    worker.join();
    EXPECT_TRUE(order.empty());  // nothing runs until the next frame
    h.step();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
}

TEST(EngineFrame, WorkPostedDuringPostedWorkWaitsForTheNextFrame) {
    EngineHarness h;
    int runs = 0;
    // First frame: the posted work adds 1 and the input it injects adds 10, which makes 11. The
    // inner post is left for the second frame and makes 12.
    h.engine().post([&] {
        ++runs;
        h.engine().post([&] { ++runs; });
        h.engine().injectInput([&] { runs += 10; });
    });
    h.step();
    EXPECT_EQ(runs, 11);  // the input phase comes after the posted work of the same frame
    h.step();
    EXPECT_EQ(runs, 12);
}

TEST(EngineFrame, RemovedFrameHookStopsRunning) {
    EngineHarness h;
    int calls = 0;
    engine::Connection hook = h.engine().addFrameHook(FramePhase::Tweens, [&] { ++calls; });
    h.step();
    hook.disconnect();
    h.step();
    EXPECT_EQ(calls, 1);
}

TEST(EngineFrame, ApplicationPauseAndQuitReachAwakeComponents) {
    EngineHarness h;
    auto trace = testing_support::makeTrace();
    auto& active = h.engine().createObject("a");
    active.addComponent<LifecycleRecorder>(trace, "a", false);
    auto& asleep = h.engine().createObject("b");
    // Deactivated before it gets its component, which therefore never wakes and must hear none of
    // the three events.
    asleep.setActive(false);
    asleep.addComponent<LifecycleRecorder>(trace, "b", false);
    trace->clear();
    h.engine().applicationPause(true);
    h.engine().applicationPause(false);
    h.engine().applicationQuit();
    EXPECT_EQ(*trace, (testing_support::Trace{"a.pause", "a.resume", "a.quit"}));
}

TEST(EngineFrame, CurrentEngineIsRestoredWhenANestedOneEnds) {
    Engine outer;
    {
        // A new engine makes itself the current one; its end must hand that place back to the
        // outer engine.
        Engine inner;
        EXPECT_EQ(&Engine::current(), &inner);
    }
    EXPECT_EQ(&Engine::current(), &outer);
}

TEST(EngineFrame, EnginesEndingOutOfOrderLeaveNoDanglingCurrent) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    // The older engine goes while the newer one is current. That must not change the current
    // engine, and the newer one's end must not bring the older one back.
    first.reset();
    EXPECT_EQ(Engine::tryCurrent(), second.get());
    second.reset();
    EXPECT_EQ(Engine::tryCurrent(), nullptr);
}

TEST(EngineFrame, BackgroundJobsRunOnWorkersAndFailuresAreLogged) {
    EngineHarness h;
    std::atomic<bool> release{false};
    std::atomic<int> finished{0};
    // Holds one worker until released, so the other jobs can finish only on another worker.
    h.engine().runInBackground([&] {
        while (!release.load()) std::this_thread::yield();
        ++finished;
    });
    for (int i = 0; i < 20; ++i) h.engine().runInBackground([&] { ++finished; });
    h.engine().runInBackground([] { throw std::runtime_error("job broke"); });
    // A count of 1 leaves just the held job. The throwing job must be counted off too, or the wait
    // would never succeed.
    ASSERT_TRUE(h.waitFor([&] { return h.engine().backgroundJobs() == 1; }));
    EXPECT_EQ(finished.load(), 20);
    release = true;
    ASSERT_TRUE(h.waitFor([&] { return h.engine().backgroundJobs() == 0; }));
    EXPECT_EQ(finished.load(), 21);
    EXPECT_TRUE(h.log().contains("Exception in background job: job broke"));
}

TEST(EngineFrame, JobsStartedByEndingJobsAreJoinedAtShutdown) {
    // Outlives the harness, whose end has to wait for both jobs: nothing here waits for them
    // before the scope closes.
    std::atomic<int> ran{0};
    {
        EngineHarness h;
        Engine* e = &h.engine();
        e->runInBackground([e, &ran] {
            ++ran;
            e->runInBackground([&ran] { ++ran; });
        });
    }
    EXPECT_EQ(ran.load(), 2);
}

TEST(EngineFrame, ComponentsDestroyedOutOfOrderLeaveTheOthersReachable) {
    EngineHarness h;
    auto trace = testing_support::makeTrace();
    std::vector<GameObject*> objects;
    for (const char* name : {"a", "b", "c", "d"}) {
        objects.push_back(&h.engine().createObject(name));
        objects.back()->addComponent<LifecycleRecorder>(trace, name, false);
    }
    // A later slot freed first, then the first one, then one that moved down meanwhile.
    for (size_t gone : {2, 0, 3}) {
        // The indexes stand for c, a and d, which leaves b. The step after each one frees it
        // before the next is destroyed.
        engine::destroy(*objects[gone]);
        h.step();
    }
    h.engine().createObject("e").addComponent<LifecycleRecorder>(trace, "e", false);
    trace->clear();
    h.engine().applicationQuit();
    EXPECT_EQ(*trace, (testing_support::Trace{"b.quit", "e.quit"}));
}
