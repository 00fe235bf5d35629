/*
 * Drives easing curves, tweens and spline paths through simulated time and compares the values
 * they write with hand-worked results. Most tests start tweens through the shared Tweens::get(),
 * whose setters write into locals captured by reference or into scene objects, then advance an
 * EngineHarness and read those values back. The time steps are mostly quarters and halves of a
 * duration, which floats hold exactly, so many checks can ask for equality instead of a wide
 * tolerance. Handles returned at creation are kept where a test asks about completion, loops or
 * killing.
 */
#include <gtest/gtest.h>

#include "engine/anim/Easing.h"
#include "engine/anim/SplinePath.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

using namespace engine;
using testing_support::EngineHarness;

// Three points pin a curve down: both ends and the middle. InQuad at 0.5 is 0.5 squared, 0.25, and
// OutQuad mirrors it as 1 - 0.25 = 0.75; the cubic pair gives 0.125 and 0.875 the same way.
TEST(Easing, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
    struct Case { Ease e; const char* name; float half; };
    const Case cases[] = {
        {Ease::Linear, "linear", 0.5f}, {Ease::InQuad, "inQuad", 0.25f}, {Ease::OutQuad, "outQuad", 0.75f},
        {Ease::InOutQuad, "inOutQuad", 0.5f}, {Ease::InCubic, "inCubic", 0.125f}, {Ease::OutCubic, "outCubic", 0.875f},
        {Ease::InOutSine, "inOutSine", 0.5f}, {Ease::InSine, "inSine", 1 - std::cos(3.14159265f / 4)},
        {Ease::OutBack, "outBack", 1.0876975f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ease(c.e, 0), 0, 1e-6);
        EXPECT_NEAR(ease(c.e, 1), 1, 1e-6);
        EXPECT_NEAR(ease(c.e, 0.5f), c.half, 1e-5);
        // The lookup yields an optional, so an unknown name compares unequal here and fails the
        // check instead of throwing.
        EXPECT_EQ(easeFromName(c.name), c.e);
        // Progress outside 0 to 1 is held at the nearer end. This limits the input, not the
        // result: OutBack may still exceed 1 inside the range.
        EXPECT_NEAR(ease(c.e, -3), 0, 1e-6) << "clamped";
        EXPECT_NEAR(ease(c.e, 4), 1, 1e-6) << "clamped";
    }
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
    // Linear, InOutQuad and InOutSine all give 0.5 at the middle, so a quarter point is needed to
    // tell them apart: (1 - cos(pi / 4)) / 2 = 0.1464466, against 0.25 and 0.125.
    EXPECT_NEAR(ease(Ease::InOutSine, 0.25f), 0.1464466f, 1e-5);
    EXPECT_FALSE(easeFromName("bounce").has_value());
}

TEST(Tweens, ValueFollowsItsEasingInGameTimeAndCompletesOnce) {
    EngineHarness h;
    float v = -1;
    int completed = 0;
    auto t = Tweens::get().value(0, 10, 1.0, [&](float x) { v = x; });
    t->setEase(Ease::InQuad).onComplete([&] { ++completed; });
    h.step(0.25);
    // InQuad squares the progress: 10 * 0.25 * 0.25 = 0.625, then 2.5 at one half and 5.625 at
    // three quarters.
    EXPECT_FLOAT_EQ(v, 0.625f);
    h.step(0.25);
    EXPECT_FLOAT_EQ(v, 2.5f);
    h.step(0.25);
    EXPECT_FLOAT_EQ(v, 5.625f);
    EXPECT_EQ(completed, 0);
    // This step takes the total to 1.05 s, past the duration. Without a limit on progress the
    // value would be about 11.03 instead of 10.
    h.step(0.3);
    EXPECT_FLOAT_EQ(v, 10.f) << "ends exactly on its end value";
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->isComplete());
    EXPECT_FALSE(t->isActive());
    // Further frames must not report completion again, and the finished tween must have left the
    // active set although the test still holds its handle.
    h.runFor(1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::get().activeCount(), 0u);
}

TEST(Tweens, TimeScaleZeroStopsGameTimeButNotRealTime) {
    EngineHarness h;
    float game = 0, real = 0;
    bool realDone = false;
    Tweens::get().value(0, 1, 1.0, [&](float x) { game = x; });
    Tweens::get().value(0, 1, 1.0, [&](float x) { real = x; })->setUnscaled().setEase(Ease::OutQuad).onComplete([&] { realDone = true; });
    // The scale changes after both tweens exist, so it has to reach tweens that are already
    // running.
    h.engine().setTimeScale(0);
    h.step(0.5);
    EXPECT_FLOAT_EQ(game, 0.f);
    // The unscaled tween is halfway through real time: 1 - 0.5 * 0.5 = 0.75 with OutQuad.
    EXPECT_FLOAT_EQ(real, 0.75f);
    h.step(0.5);
    EXPECT_TRUE(realDone);
    EXPECT_FLOAT_EQ(real, 1.f);
    EXPECT_FLOAT_EQ(game, 0.f);
    h.engine().setTimeScale(2);
    // A quarter second at scale 2 is half a second of game time. The result also shows that the
    // second spent frozen is not made up afterwards.
    h.step(0.25);
    EXPECT_FLOAT_EQ(game, 0.5f) << "game time runs at the time scale";
}

// The start value is read when the delay runs out, not when the tween is created. Reading it early
// would give 3 at the halfway check, midway from 1 to 5, instead of 4.
TEST(Tweens, DelayedTweensReadTheirStartValueWhenTheyStart) {
    EngineHarness h;
    auto& g = h.engine().createObject("Target");
    g.setPosition({1, 0, 0});
    auto t = Tweens::get().move(g, {5, 0, 0}, 1.0);
    t->setDelay(0.5);
    h.step(0.25);
    EXPECT_EQ(g.position(), (Vec3{1, 0, 0}));
    g.setPosition({3, 0, 0});  // moved while waiting
    // The second quarter second uses up the 0.5 s delay exactly, so the next step is purely the
    // first half of the move.
    h.step(0.25);
    h.step(0.5);
    EXPECT_FLOAT_EQ(g.position().x, 4.f) << "halfway from 3 to 5";
    h.step(0.5);
    EXPECT_EQ(g.position(), (Vec3{5, 0, 0}));
}

TEST(Tweens, LoopsRestartOrGoBackAndForth) {
    EngineHarness h;
    float yoyo = -1, restart = -1, forever = -1;
    auto y = Tweens::get().value(0, 1, 1.0, [&](float x) { yoyo = x; });
    y->setLoops(2, LoopType::Yoyo);
    auto r = Tweens::get().value(0, 1, 1.0, [&](float x) { restart = x; });
    r->setLoops(3);
    auto f = Tweens::get().value(0, 1, 1.0, [&](float x) { forever = x; });
    f->setLoops(-1);
    h.step(0.5);
    // This step crosses a loop boundary, from 0.5 s to 1.5 s. The half second left over must carry
    // into the second loop: yoyo is then halfway back and restart halfway up again.
    h.step(1.0);
    EXPECT_FLOAT_EQ(yoyo, 0.5f);
    EXPECT_FLOAT_EQ(restart, 0.5f);
    EXPECT_EQ(r->completedLoops(), 1);
    // At 2.5 s the two yoyo loops are over, while restart is in the middle of its third loop.
    h.step(1.0);
    EXPECT_FLOAT_EQ(yoyo, 0.f) << "two yoyo loops end where they began";
    EXPECT_TRUE(y->isComplete());
    EXPECT_FLOAT_EQ(restart, 0.5f);
    h.step(1.0);
    EXPECT_FLOAT_EQ(restart, 1.f);
    EXPECT_TRUE(r->isComplete());
    // A loop count of -1 has no end: the tween is still active after 23.5 s of one-second loops.
    h.runFor(20);
    EXPECT_TRUE(f->isActive());
}

TEST(Tweens, KillStopsWithOrWithoutCompleting) {
    EngineHarness h;
    float a = 0, b = 0;
    int aDone = 0, bDone = 0;
    auto ta = Tweens::get().value(0, 1, 1.0, [&](float x) { a = x; });
    ta->onComplete([&] { ++aDone; });
    auto tb = Tweens::get().value(0, 1, 1.0, [&](float x) { b = x; });
    tb->onComplete([&] { ++bDone; });
    h.step(0.5);
    // Plain kill leaves the value where it stood and skips the completion callback. With true it
    // writes the end value and reports completion inside the call, as no frame runs before the
    // checks.
    ta->kill();
    tb->kill(true);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    // Killing a finished tween again must not run its completion callback a second time.
    tb->kill(true);
    h.runFor(2);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta->isComplete());
}

TEST(Tweens, TweensBoundToAnObjectDieWithIt) {
    EngineHarness h;
    auto& g = h.engine().createObject("Coin");
    auto& child = g.createChild("Icon");
    auto& image = child.addComponent<ui::Image>();
    image.setFillAmount(0);
    int completed = 0;
    // One tween is bound to the object and the other to a component on its child, so destroying
    // the parent has to end both.
    Tweens::get().scale(g, {2, 2, 2}, 1.0)->onComplete([&] { ++completed; });
    Tweens::get().fill(image, 1, 1.0)->onComplete([&] { ++completed; });
    h.step(0.5);
    EXPECT_TRUE(Tweens::get().isTweening(g));
    EXPECT_TRUE(Tweens::get().isTweening(image));
    h.engine().destroy(g);
    // Only 0.7 s of the one-second duration has passed after these frames, so the tweens cannot
    // have left the active set by finishing.
    h.step(0.1);
    h.step(0.1);
    EXPECT_EQ(Tweens::get().activeCount(), 0u);
    EXPECT_EQ(completed, 0);

    auto& other = h.engine().createObject("Other");
    int otherDone = 0;
    Tweens::get().moveLocal(other, {1, 1, 0}, 1.0)->onComplete([&] { ++otherDone; });
    Tweens::get().scale(other, {3, 3, 3}, 1.0);
    // Killing by target returns how many tweens it stopped. With true both jump to their end
    // values, but just the move has a completion callback, hence one call.
    EXPECT_EQ(Tweens::get().kill(other, true), 2u);
    EXPECT_EQ(other.transform().localPosition, (Vec3{1, 1, 0}));
    EXPECT_EQ(other.transform().localScale, (Vec3{3, 3, 3}));
    EXPECT_EQ(otherDone, 1);
}

TEST(Tweens, FadeColourAndFillReachTheirTargets) {
    EngineHarness h;
    auto& g = h.engine().createObject("Bar");
    auto& image = g.addComponent<ui::Image>();
    auto& text = g.addComponent<ui::Text>();
    image.setFillAmount(1);
    Tweens::get().fill(image, 0.2f, 0.5);
    Tweens::get().fade(text, 0, 0.5);
    // OutBack runs past its target on the way, so the exact final colour shows that the last write
    // lands on the end value.
    Tweens::get().color(image, Color{0, 0, 0, 1}, 0.5)->setEase(Ease::OutBack);
    h.step(0.25);
    EXPECT_NEAR(image.fillAmount(), 0.6f, 1e-5);
    EXPECT_NEAR(text.alpha(), 0.5f, 1e-5);
    h.step(0.25);
    EXPECT_NEAR(image.fillAmount(), 0.2f, 1e-6);
    EXPECT_FLOAT_EQ(text.alpha(), 0.f);
    EXPECT_EQ(image.color(), (Color{0, 0, 0, 1}));
}

TEST(Tweens, CompletionCanStartTheNextTween) {
    EngineHarness h;
    auto& g = h.engine().createObject("Btn");
    std::vector<float> scales;
    // The callback starts a tween on the same object while the first one is completing. The first
    // 0.6 s covers one 0.5 s tween but not its successor; 1.2 s covers both.
    Tweens::get().scale(g, {2, 2, 2}, 0.5)->onComplete([&] {
        scales.push_back(g.transform().localScale.x);
        Tweens::get().scale(g, {1, 1, 1}, 0.5)->onComplete([&] { scales.push_back(g.transform().localScale.x); });
    });
    h.runFor(0.6, 0.1);
    ASSERT_EQ(scales.size(), 1u);
    h.runFor(0.6, 0.1);
    EXPECT_EQ(scales, (std::vector<float>{2.f, 1.f}));
}

TEST(Tweens, AThrowingCallbackIsLoggedAndTheTweenEnds) {
    EngineHarness h;
    float v = 0;
    // An exception from the callback must not escape runFor or leave the tween in the active set.
    Tweens::get().value(0, 1, 0.1, [&](float x) { v = x; })->onComplete([] { throw std::runtime_error("tween boom"); });
    h.runFor(0.5);
    EXPECT_FLOAT_EQ(v, 1.f);
    EXPECT_TRUE(h.log().contains("tween boom"));
    EXPECT_EQ(Tweens::get().activeCount(), 0u);
}

TEST(SplinePath, RunsFromTheFirstToTheLastPointThroughTheOthers) {
    SplinePath p({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}});
    EXPECT_EQ(p.pointAt(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(p.pointAt(1), (Vec3{10, 0, 0}));
    // Positions outside 0 to 1 give the nearer end point rather than extending the curve.
    EXPECT_EQ(p.pointAt(-1), (Vec3{0, 0, 0}));
    EXPECT_EQ(p.pointAt(2), (Vec3{10, 0, 0}));
    Vec3 mid = p.pointAt(0.5f);
    EXPECT_NEAR(mid.x, 5, 1e-2);
    EXPECT_NEAR(mid.y, 5, 1e-2) << "a Catmull-Rom curve passes through its points";
    // A curve through the three points cannot be shorter than its two straight chords, each
    // sqrt(25 + 25) long. The small margin allows for rounding.
    EXPECT_GT(p.length(), 2 * std::sqrt(50.f) - 1e-3f);
    Vec3 start = p.tangentAt(0);
    EXPECT_GT(start.x, 0);
    EXPECT_GT(start.y, 0);
    // An empty path can be built and asked about, and a path of one point gives that point instead
    // of needing a segment.
    EXPECT_TRUE(SplinePath().empty());
    EXPECT_EQ(SplinePath({{1, 2, 3}}).pointAt(0.5f), (Vec3{1, 2, 3}));
}

TEST(SplinePath, APathTweenEndsOnTheLastPointAndFacesItsWay) {
    EngineHarness h;
    auto& bird = h.engine().createObject("Bird");
    int done = 0;
    Tweens::get().path(bird, SplinePath({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}}), 2.0, true)->setEase(Ease::InOutSine).onComplete([&] { ++done; });
    h.step(0.25);
    // Rotation is in degrees. InOutSine has covered only about 4% of the path after an eighth of
    // the time, so the heading is still close to the first segment; the margin of 10 allows for
    // the curve's bend.
    EXPECT_NEAR(bird.transform().rotation, 0, 10) << "heading along +x first";
    h.runFor(2.0, 0.25);
    EXPECT_EQ(bird.position(), (Vec3{4, 4, 0}));
    EXPECT_NEAR(bird.transform().rotation, 90, 10) << "heading along +y at the end";
    EXPECT_EQ(done, 1);
}
