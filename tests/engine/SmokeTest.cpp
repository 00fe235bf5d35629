/*
 * Drives a bare engine, without the harness, through component callbacks, a routine that waits for
 * time and for a frame, and a task that takes a value from a worker function.
 */
#include <gtest/gtest.h>
#include "engine/Engine.h"
#include "engine/Singleton.h"
using namespace engine;
namespace {
struct Counter : Component {
    int updates = 0, starts = 0, awakes = 0; double last = -1; int done = 0;
    void awake() override { awakes++; }
    void start() override { starts++; }
    void update() override { updates++; }
};
Routine waitAndMark(Counter* c) {
    co_await waitSeconds(1.0);
    c->last = Time::time();
    co_await nextFrame();
    c->done++;
}
Task<int> asyncValue() { co_await delay(100); int v = co_await runAsync([] { return 41; }); co_return v + 1; }
}
TEST(Smoke, FrameAndRoutine) {
    Engine e;
    auto& g = e.createObject("a");
    auto& c = g.addComponent<Counter>();
    EXPECT_EQ(c.awakes, 1);
    c.startRoutine(waitAndMark(&c));
    // 70 steps of 1/60 s make about 1.17 s, so the one-second wait ends near step 60 and leaves
    // room for the extra frame before done is raised.
    for (int i = 0; i < 70; ++i) e.step(1.0 / 60);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 70);
    EXPECT_NEAR(c.last, 1.0, 0.02);
    EXPECT_EQ(c.done, 1);
    auto t = asyncValue();
    for (int i = 0; i < 1000 && !t.done(); ++i) { e.step(1.0 / 60); }
    ASSERT_TRUE(t.done());
    EXPECT_EQ(t.result(), 42);
    auto t2 = asyncValue();  // left running at shutdown
}
