/*
 * Checks that a tap on a selectable is held until the next engine step, and that a point is
 * matched to the nearest selectable whose area contains it. One test reads the tap count from a
 * probe during update; the other taps by position on a round and a rectangular area that overlap.
 */
#include <gtest/gtest.h>

#include "engine/world/Selectable.h"
#include "engine/world/Selection.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

namespace {

struct TapProbe : Component {
    Selectable* target = nullptr;
    unsigned seenAtUpdate = 0;
    void update() override { seenAtUpdate = target->tapCount(); }
};

}  // namespace

TEST(Selection, TapsArriveInTheInputPhaseAndOnlyWhenAccepted) {
    EngineHarness h;
    auto& g = h.engine().createObject("Kitchen");
    auto& s = g.addComponent<Selectable>(1.0f);
    auto& probe = g.addComponent<TapProbe>();
    probe.target = &s;
    int taps = 0;
    s.addTapListener([&] { ++taps; });
    s.tap();
    EXPECT_EQ(taps, 0);
    h.step();
    EXPECT_EQ(taps, 1);
    // A count of 1 seen from update proves that the tap was delivered earlier in the same step.
    EXPECT_EQ(probe.seenAtUpdate, 1u);
    s.setInteractable(false);
    s.tap();
    h.step();
    s.setInteractable(true);
    g.setActive(false);
    // This refusal comes from the inactive object, since interactable has just been switched back
    // on.
    EXPECT_FALSE(s.tapNow());
    EXPECT_EQ(taps, 1);
}

TEST(Selection, FindsTheNearestSelectableWhoseAreaHoldsThePoint) {
    EngineHarness h;
    auto& a = h.engine().createObject("A");
    a.setPosition({0, 0, 0});
    auto& sa = a.addComponent<Selectable>(2.0f);
    auto& b = h.engine().createObject("B");
    b.setPosition({3, 0, 0});
    auto& sb = b.addComponent<Selectable>();
    sb.setRectangle(4, 2);  // x 1..5, y -1..1
    auto& sel = Selection::get();

    struct Case { Vec3 p; Selectable* expected; };
    // Both areas hold x 1.4 and x 1.6, so distance to the centres decides: 1.4 against 1.6 picks
    // A, then 1.6 against 1.4 picks B.
    const Case cases[] = {
        {{0, 0, 0}, &sa}, {{1.4f, 0, 0}, &sa}, {{1.6f, 0, 0}, &sb}, {{4.9f, 0.9f, 0}, &sb},
        {{5.1f, 0, 0}, nullptr}, {{0, 2.1f, 0}, nullptr}, {{3, 1.5f, 0}, nullptr},
    };
    for (const auto& c : cases) EXPECT_EQ(sel.selectableAt(c.p), c.expected) << c.p.x << "," << c.p.y;

    int aTaps = 0, bTaps = 0;
    sa.addTapListener([&] { ++aTaps; });
    sb.addTapListener([&] { ++bTaps; });
    sel.tapAt({4, 0, 0});
    sel.tapAt({9, 9, 0});
    h.step();
    EXPECT_EQ(bTaps, 1);
    EXPECT_EQ(aTaps, 0);
    EXPECT_EQ(sel.missedTaps(), 1u);
    sa.setEnabled(false);
    EXPECT_EQ(sel.tapAtNow({0, 0, 0}), nullptr) << "a disabled selectable is skipped";
}
