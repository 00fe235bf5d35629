/*
 * Builds small object trees and checks when component callbacks run, what searches return and when
 * memory is freed. Recording components write labelled entries to the fixture's trace, which the
 * tests compare as a whole or clear to look at one change alone. Waking, enabling and disabling
 * happen inside the call that causes them, while start and the final freeing wait for a step. A
 * destroyed object therefore has two stages: callers stop seeing it at once, and its onDestroy and
 * release follow at the end of the frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "engine/Engine.h"
#include "support/EngineHarness.h"
#include "support/LifecycleRecorder.h"

using namespace engine;
using testing_support::EngineHarness;
using testing_support::LifecycleRecorder;
using testing_support::Trace;
using testing_support::TraceRef;

namespace {

class Marker : public Component {};
class OtherMarker : public Component {};

// Adds a component to its own object while waking up.
class Grower : public Component {
public:
    TraceRef trace;
    explicit Grower(TraceRef t) : trace(std::move(t)) {}
    // Runs while the object is waking its components, so the list of components grows in the
    // middle of that work.
    void awake() override {
        trace->push_back("grower.awake");
        gameObject().addComponent<LifecycleRecorder>(trace, "grown", false);
    }
};

struct ObjectFixture : ::testing::Test {
    EngineHarness h;
    TraceRef trace = testing_support::makeTrace();
    Engine& e() { return h.engine(); }
    // The false leaves out the entries for each frame's updates, so a test may step without
    // filling the trace; start is still recorded.
    LifecycleRecorder& record(GameObject& g, const std::string& label) {
        return g.addComponent<LifecycleRecorder>(trace, label, false);
    }
};

}  // namespace

TEST_F(ObjectFixture, LifecycleRunsInOrder) {
    auto& g = e().createObject("a");
    g.addComponent<LifecycleRecorder>(trace, "a");
    EXPECT_EQ(*trace, (Trace{"a.awake", "a.onEnable"}));
    h.step(0.005);  // frames shorter than the fixed step
    h.step(0.005);
    engine::destroy(g);
    // Marked at once, though onDisable and onDestroy show up only after the next step, in which
    // the object gets no further update.
    EXPECT_TRUE(g.isDestroyed());
    h.step(0.005);
    EXPECT_EQ(*trace, (Trace{"a.awake", "a.onEnable", "a.start", "a.update", "a.lateUpdate", "a.update",
                             "a.lateUpdate", "a.onDisable", "a.onDestroy"}));
}

TEST_F(ObjectFixture, DeferAwakeHoldsCallbacksUntilTheOutermostGuardEnds) {
    auto& g = e().createObject("a");
    {
        // While a guard lives, new components are added but not woken. The inner guard's end must
        // not release them, as the outer one still holds.
        Engine::DeferAwake outer(e());
        record(g, "one");
        {
            Engine::DeferAwake inner(e());
            record(g.createChild("child"), "two");
        }
        EXPECT_TRUE(trace->empty());
    }
    // Every awake comes before the first onEnable, so a component being enabled can count on the
    // others made under the guard having woken.
    EXPECT_EQ(*trace, (Trace{"one.awake", "two.awake", "one.onEnable", "two.onEnable"}));
}

TEST_F(ObjectFixture, InstantiateWakesTheWholeTemplateBeforeEnablingIt) {
    // The builder runs on a fresh object at each instantiate. Both components are added before
    // either wakes, with no guard needed in the builder itself.
    e().registerPrefab("Guest", [this](GameObject& g) {
        record(g, "body");
        record(g.createChild("hat"), "hat");
        g.setTag("Guest");
    });
    auto& parent = e().createObject("lobby");
    auto& guest = e().instantiate("Guest", &parent);
    EXPECT_EQ(guest.name(), "Guest");
    EXPECT_EQ(guest.parent(), &parent);
    EXPECT_EQ(guest.tag(), "Guest");
    EXPECT_EQ(*trace, (Trace{"body.awake", "hat.awake", "body.onEnable", "hat.onEnable"}));
    EXPECT_TRUE(e().hasPrefab("Guest"));
    // An unknown prefab name throws, unlike a failed find, which returns null.
    EXPECT_THROW(e().instantiate("Missing"), std::invalid_argument);
}

TEST_F(ObjectFixture, ComponentOnAnInactiveObjectWakesWhenActivated) {
    auto& g = e().createObject("a");
    // Switched off before the component is added: waking is put off, not just enabling.
    g.setActive(false);
    record(g, "a");
    h.step();
    EXPECT_TRUE(trace->empty());
    g.setActive(true);
    EXPECT_EQ(*trace, (Trace{"a.awake", "a.onEnable"}));
    h.step();
    EXPECT_EQ(trace->back(), "a.start");
}

TEST_F(ObjectFixture, AwakeCanAddComponents) {
    auto& g = e().createObject("a");
    g.setActive(false);
    g.addComponent<Grower>(trace);
    g.addComponent<Marker>();
    // Wakes Grower, which adds the recorder on the spot. The new component must be woken and
    // enabled too, and Marker, added earlier, must not be lost or disturbed.
    g.setActive(true);
    EXPECT_EQ(*trace, (Trace{"grower.awake", "grown.awake", "grown.onEnable"}));
    EXPECT_NE(g.getComponent<LifecycleRecorder>(), nullptr);
}

TEST_F(ObjectFixture, SetActivePropagatesToChildren) {
    auto& parent = e().createObject("parent");
    auto& child = parent.createChild("child");
    auto& grandchild = child.createChild("grandchild");
    record(parent, "p");
    record(child, "c");
    record(grandchild, "g");
    trace->clear();
    parent.setActive(false);
    // Parents come before their children, in both directions of the switch.
    EXPECT_EQ(*trace, (Trace{"p.onDisable", "c.onDisable", "g.onDisable"}));
    // The child's own flag stays set; only its state in the hierarchy follows the parent. This is
    // what lets it come back below.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    trace->clear();
    grandchild.setActive(false);  // no change in hierarchy: no callback
    EXPECT_TRUE(trace->empty());
    parent.setActive(true);
    // The grandchild switched itself off meanwhile, so the parent's return doesn't enable it and
    // g.onEnable is absent.
    EXPECT_EQ(*trace, (Trace{"p.onEnable", "c.onEnable"}));
    EXPECT_FALSE(grandchild.activeInHierarchy());
    parent.setActive(true);  // already active
    EXPECT_EQ(trace->size(), 2u);
}

TEST_F(ObjectFixture, InactiveObjectsGetNoFrameCallbacks) {
    auto& g = e().createObject("a");
    g.addComponent<LifecycleRecorder>(trace, "a");
    g.setActive(false);
    trace->clear();
    // Long enough for fixed steps, so a missing fixedUpdate entry means something here.
    h.step(0.05);
    EXPECT_TRUE(trace->empty());
}

TEST_F(ObjectFixture, FindByNamePathTypeAndTag) {
    auto& hotel = e().createObject("Hotel");
    auto& floor = hotel.createChild("Floor");
    auto& room = floor.createChild("Room");
    room.addComponent<Marker>();
    room.setTag("Room");
    auto& hidden = hotel.createChild("Hidden");
    hidden.setActive(false);
    hidden.addComponent<OtherMarker>();
    hidden.setTag("Room");

    EXPECT_EQ(e().find("Hotel"), &hotel);
    EXPECT_EQ(e().find("Room"), &room);
    EXPECT_EQ(e().find("Hotel/Floor/Room"), &room);
    EXPECT_EQ(e().find("Hotel/Nope"), nullptr);
    EXPECT_EQ(e().find("Hidden"), nullptr);  // inactive objects aren't found
    EXPECT_EQ(hotel.find("Floor/Room"), &room);
    // A search from an object does reach inactive children, unlike the engine's own search above.
    EXPECT_EQ(hotel.find("Hidden"), &hidden);
    EXPECT_EQ(hotel.findDeep("Room"), &room);
    EXPECT_EQ(e().findObjectOfType<Marker>(), room.getComponent<Marker>());
    EXPECT_EQ(e().findObjectOfType<OtherMarker>(), nullptr);
    EXPECT_NE(e().findObjectOfType<OtherMarker>(true), nullptr);
    // Component is the base of both markers, so the active and the hidden one are both counted.
    EXPECT_EQ(e().findObjectsOfType<Component>(true).size(), 2u);
    // Hidden carries the same tag but is inactive, so it is left out.
    EXPECT_EQ(e().findWithTag("Room"), std::vector<GameObject*>{&room});
    EXPECT_EQ(room.getComponentInParent<Marker>(), room.getComponent<Marker>());
    EXPECT_EQ(hotel.getComponentInChildren<Marker>(), room.getComponent<Marker>());
}

TEST_F(ObjectFixture, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& g = e().createObject("a");
    auto& m = g.addComponent<Marker>();
    // A Weak reference tests as false once its target is marked destroyed; exists() stays true
    // until the memory is freed. Code that holds one across frames should test the reference
    // itself.
    Weak<GameObject> weak(g);
    Weak<Marker> weakMarker(m);
    engine::destroy(g);
    EXPECT_FALSE(weak);           // destroyed at once for callers
    EXPECT_TRUE(weak.exists());   // memory lives until the end of the frame
    EXPECT_EQ(e().find("a"), nullptr);
    EXPECT_EQ(e().findObjectOfType<Marker>(), nullptr);
    engine::destroy(g);  // twice is harmless
    h.step();
    EXPECT_FALSE(weak.exists());
    EXPECT_FALSE(weakMarker.exists());
}

TEST_F(ObjectFixture, DestroyWithADelayUsesGameTime) {
    auto& g = e().createObject("a");
    record(g, "a");
    Weak<GameObject> weak(g);
    engine::destroy(g, 1.5);
    // 1.45 stays under the delay of 1.5, and a further 0.1 makes 1.55, past it. The gaps leave
    // room for the length of a frame.
    h.runFor(1.45);
    EXPECT_TRUE(weak);
    h.runFor(0.1);
    EXPECT_FALSE(weak.exists());
    EXPECT_EQ(trace->back(), "a.onDestroy");
}

TEST_F(ObjectFixture, DelayedDestroyOfAnObjectAlreadyGoneIsHarmless) {
    auto& g = e().createObject("a");
    engine::destroy(g, 1.0);
    // Frees the object in the first frame, long before the delay of 1.0 is up. The pending request
    // must then find nothing to destroy instead of touching freed memory.
    engine::destroy(g);
    h.runFor(2);
    EXPECT_EQ(e().activeScene()->rootCount(), 0u);
}

TEST_F(ObjectFixture, DestroyingAComponentKeepsItsObject) {
    auto& g = e().createObject("a");
    auto& r = record(g, "a");
    auto& m = g.addComponent<Marker>();
    engine::destroy(r);
    // Searches skip the component at once, but it stays until the step, which is why the size of
    // the list is checked only afterwards.
    EXPECT_EQ(g.getComponent<LifecycleRecorder>(), nullptr);
    h.step();
    // There is no a.start: the component was destroyed before its first frame.
    EXPECT_EQ(*trace, (Trace{"a.awake", "a.onEnable", "a.onDisable", "a.onDestroy"}));
    EXPECT_EQ(g.components().size(), 1u);
    EXPECT_EQ(g.getComponent<Marker>(), &m);
}

TEST_F(ObjectFixture, ChildrenAreDestroyedWithTheirParent) {
    auto& parent = e().createObject("parent");
    auto& child = parent.createChild("child");
    record(parent, "p");
    record(child, "c");
    Weak<GameObject> weakChild(child);
    trace->clear();
    engine::destroy(parent);
    EXPECT_TRUE(child.isDestroyed());
    h.step();
    EXPECT_FALSE(weakChild.exists());
    // The whole tree is disabled before anything in it gets onDestroy, parent first in each pass.
    EXPECT_EQ(*trace, (Trace{"p.onDisable", "c.onDisable", "p.onDestroy", "c.onDestroy"}));
}

TEST_F(ObjectFixture, OnDestroyMayDestroyOthersInTheSameFrame) {
    struct Chain : Component {
        // Weak, since the next object may be gone by the time this one is destroyed; get() then
        // gives null.
        Weak<GameObject> next;
        void onDestroy() override {
            if (auto* n = next.get()) engine::destroy(*n);
        }
    };
    auto& a = e().createObject("a");
    auto& b = e().createObject("b");
    a.addComponent<Chain>().next = Weak<GameObject>(b);
    Weak<GameObject> weakB(b);
    engine::destroy(a);
    // Object b is destroyed only while a's onDestroy runs inside this step, yet it must be freed
    // in the same step. The end of the frame therefore has to pick up objects destroyed during its
    // own work.
    h.step();
    EXPECT_FALSE(weakB.exists());
}

TEST_F(ObjectFixture, ReparentingKeepsTheWorldPosition) {
    auto& a = e().createObject("a");
    auto& b = e().createObject("b");
    a.setPosition({10, 0});
    b.setPosition({1, 2});
    b.setParent(&a);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_EQ(b.position(), Vec3(1, 2));
    // Local position is world minus parent: 1 - 10 = -9 and 2 - 0 = 2.
    EXPECT_EQ(b.transform().localPosition, Vec3(-9, 2));
    // With a parent, b no longer counts as a root of the scene; it does again once detached.
    EXPECT_EQ(e().activeScene()->rootCount(), 1u);
    b.setParent(nullptr);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(b.position(), Vec3(1, 2));
    EXPECT_EQ(e().activeScene()->rootCount(), 2u);
    a.setParent(&a);  // cycles are refused
    b.setParent(&a);
    // By now b is a child of a, so this would close a loop. Both this and making a its own parent
    // leave a without a parent.
    a.setParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.siblingIndex(), 0u);
}

TEST_F(ObjectFixture, ReparentingUnderAnInactiveParentDisables) {
    auto& off = e().createObject("off");
    off.setActive(false);
    auto& g = e().createObject("g");
    record(g, "g");
    trace->clear();
    // The object's own flag isn't touched: it goes quiet because its new parent is inactive, and
    // detaching it enables it again.
    g.setParent(&off);
    EXPECT_EQ(*trace, Trace{"g.onDisable"});
    g.setParent(nullptr);
    EXPECT_EQ(*trace, (Trace{"g.onDisable", "g.onEnable"}));
}

TEST_F(ObjectFixture, DisabledComponentSkipsFramesButKeepsItsObject) {
    auto& g = e().createObject("a");
    auto& r = g.addComponent<LifecycleRecorder>(trace, "a");
    trace->clear();
    r.setEnabled(false);
    // A disabled component gets neither start nor update, so this frame adds nothing between the
    // two entries.
    h.step();
    r.setEnabled(true);
    EXPECT_EQ(*trace, (Trace{"a.onDisable", "a.onEnable"}));
}

namespace {
class DerivedMarker : public Marker {};
}  // namespace

// Searches by type are kept between calls; each change that can alter one's answer must show.
TEST_F(ObjectFixture, TypeSearchesFollowEveryChangeOfTheScene) {
    // Results come in scene order, a before b, whatever the order in which components were added.
    auto& a = e().createObject("a");
    auto& b = e().createObject("b");
    auto& first = a.addComponent<Marker>();
    EXPECT_EQ(e().findObjectsOfType<Marker>(), std::vector<Marker*>{&first});
    EXPECT_TRUE(e().findObjectsOfType<DerivedMarker>().empty());

    // A derived one added elsewhere counts for the base and its own type; an unrelated one for neither.
    auto& derived = b.addComponent<DerivedMarker>();
    b.addComponent<OtherMarker>();
    EXPECT_EQ(e().findObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &derived}));
    EXPECT_EQ(e().findObjectsOfType<DerivedMarker>(), std::vector<DerivedMarker*>{&derived});

    // Moving a subtree changes the scene order.
    a.setParent(&b);
    // Object a is now a child of b, so b's component comes first.
    EXPECT_EQ(e().findObjectsOfType<Marker>(), (std::vector<Marker*>{&derived, &first}));

    // An empty child made and a component of another type added leave the answer as it was.
    b.createChild("empty");
    EXPECT_EQ(e().findObjectsOfType<Marker>(), (std::vector<Marker*>{&derived, &first}));

    // Destroyed: gone at once, and still gone once the frame has freed it.
    engine::destroy(derived);
    // Must hold before any step: a kept result may not hand out a component that is already
    // destroyed.
    EXPECT_EQ(e().findObjectsOfType<Marker>(), std::vector<Marker*>{&first});
    h.step();
    EXPECT_EQ(e().findObjectsOfType<Marker>(), std::vector<Marker*>{&first});
    EXPECT_TRUE(e().findObjectsOfType<DerivedMarker>().empty());

    // A new object of the type after everything else.
    auto& late = e().createObject("late").addComponent<DerivedMarker>();
    EXPECT_EQ(e().findObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &late}));
    // Takes a along as its child, so Marker's first instance goes too and only the late one is
    // left.
    engine::destroy(b);
    h.step();
    EXPECT_EQ(e().findObjectsOfType<Marker>(), std::vector<Marker*>{&late});
}

// A component awoken but unable to start (disabled, or its object inactive) starts at the first
// frame after the change that lets it, however many frames found nothing to start before.
TEST_F(ObjectFixture, AWaitingComponentStartsOnceItCan) {
    struct Case {
        const char* what;
        // Both get the same three objects and use what they need: hold stops the component from
        // starting, release undoes it.
        std::function<void(GameObject& object, LifecycleRecorder& r, GameObject& offParent)> hold, release;
    };
    const Case cases[] = {
        {"disabled, then enabled", [](GameObject&, LifecycleRecorder& r, GameObject&) { r.setEnabled(false); },
         [](GameObject&, LifecycleRecorder& r, GameObject&) { r.setEnabled(true); }},
        {"object deactivated, then activated", [](GameObject& g, LifecycleRecorder&, GameObject&) { g.setActive(false); },
         [](GameObject& g, LifecycleRecorder&, GameObject&) { g.setActive(true); }},
        {"moved under an inactive parent, then out", [](GameObject& g, LifecycleRecorder&, GameObject& off) { g.setParent(&off); },
         [](GameObject& g, LifecycleRecorder&, GameObject&) { g.setParent(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& off = e().createObject("off");
        off.setActive(false);
        auto& g = e().createObject("g");
        auto& r = record(g, "g");
        // Held back before any frame has run, so the component has woken but not yet started.
        c.hold(g, r, off);
        for (int i = 0; i < 3; ++i) h.step();
        // A start that came too early would be wiped here and leave the count below at 0 instead
        // of 1.
        trace->clear();
        c.release(g, r, off);
        h.step();
        ASSERT_FALSE(trace->empty());
        EXPECT_EQ(std::count(trace->begin(), trace->end(), "g.start"), 1);
        // Clears the scene for the next case, which makes objects with the same names.
        engine::destroy(g);
        engine::destroy(off);
        h.step();
    }
}
