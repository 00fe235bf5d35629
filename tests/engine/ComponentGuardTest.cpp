/*
 * Checks that an exception thrown by game code stops at the call that threw it: the engine logs it
 * with the place it came from, and the other components, listeners and queued work still run. The
 * tests throw from component callbacks, clicks, posted work, injected input and a frame hook, then
 * step the engine and compare counters with the log.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

// Throws from the callback whose flag is set. The counters go up before any throw, so they show
// that a callback was entered even when it failed.
class Thrower : public Component {
public:
    bool inAwake = false, inUpdate = false, inStart = false;
    int updates = 0, enables = 0;
    // awake() already runs inside addComponent, too early for a flag set on the returned
    // reference, so this one comes in through the constructor.
    explicit Thrower(bool awakeThrows = false) : inAwake(awakeThrows) {}
    void awake() override { if (inAwake) throw std::runtime_error("awake broke"); }
    void onEnable() override { ++enables; }
    void start() override { if (inStart) throw std::runtime_error("start broke"); }
    void update() override {
        ++updates;
        if (inUpdate) throw std::runtime_error("update broke");
    }
};

// The healthy neighbour: its counters show whether the frame went on after another component
// threw.
class Counter : public Component {
public:
    int updates = 0, lates = 0;
    void update() override { ++updates; }
    void lateUpdate() override { ++lates; }
};

}  // namespace

TEST(ComponentGuard, ExceptionInUpdateIsLoggedAndOthersStillRun) {
    EngineHarness h;
    auto& g = h.engine().createObject("a");
    auto& bad = g.addComponent<Thrower>();
    auto& good = g.addComponent<Counter>();
    bad.inUpdate = true;
    h.step();
    h.step();
    // One line per frame: the component is neither switched off after the first throw nor are
    // repeats merged.
    EXPECT_EQ(h.log().count("Exception in (anonymous namespace)::Thrower.update: update broke"), 2u);
    EXPECT_EQ(good.updates, 2);
    EXPECT_EQ(good.lates, 2);
    EXPECT_EQ(bad.updates, 2);
}

TEST(ComponentGuard, ExceptionInAwakeOrStartIsLoggedAndTheComponentLivesOn) {
    EngineHarness h;
    auto& g = h.engine().createObject("a");
    auto& bad = g.addComponent<Thrower>(true);
    EXPECT_TRUE(h.log().contains("Thrower.awake: awake broke"));
    // The failed awake() does not hold back onEnable().
    EXPECT_EQ(bad.enables, 1);
    bad.inStart = true;
    auto& good = g.addComponent<Counter>();
    h.step();
    EXPECT_TRUE(h.log().contains("Thrower.start: start broke"));
    // start() threw in this same frame, yet update() still followed it.
    EXPECT_EQ(bad.updates, 1);
    EXPECT_EQ(good.updates, 1);
}

TEST(ComponentGuard, ExceptionInAClickIsLoggedAndOtherListenersRun) {
    EngineHarness h;
    auto& button = h.engine().createObject("Play").addComponent<ui::Button>();
    int clicks = 0;
    button.addClickListener([] { throw std::runtime_error("click broke"); });
    button.addClickListener([&] { ++clicks; });
    button.click();
    h.step();
    EXPECT_TRUE(h.log().contains("click broke"));
    EXPECT_EQ(clicks, 1);
}

TEST(ComponentGuard, ExceptionInPostedWorkOrInputIsLoggedAndTheRestRuns) {
    EngineHarness h;
    int ran = 0;
    h.engine().post([] { throw std::runtime_error("posted broke"); });
    h.engine().post([&] { ++ran; });
    // An int is not a std::exception and has no message, so the log can name only the place.
    h.engine().injectInput([] { throw 42; });
    h.engine().injectInput([&] { ++ran; });
    auto hook = h.engine().addFrameHook(FramePhase::Navigation, [] { throw std::runtime_error("hook broke"); });
    h.step();
    // One from the posted work and one from the input: each queue went on past its failed entry.
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(h.log().contains("posted broke"));
    EXPECT_TRUE(h.log().contains("Exception in engine.input"));
    EXPECT_TRUE(h.log().contains("hook broke"));
}

TEST(ComponentGuard, ExceptionInOnDestroyStillFreesTheObject) {
    struct BadDestroy : Component {
        void onDestroy() override { throw std::runtime_error("destroy broke"); }
    };
    EngineHarness h;
    auto& g = h.engine().createObject("a");
    g.addComponent<BadDestroy>();
    // A weak handle can be asked after the object is gone, where the reference g would dangle.
    Weak<GameObject> weak(g);
    engine::destroy(g);
    h.step();
    // The throwing onDestroy() must not cut the removal short, or the object would stay alive.
    EXPECT_FALSE(weak.exists());
    EXPECT_TRUE(h.log().contains("destroy broke"));
}
