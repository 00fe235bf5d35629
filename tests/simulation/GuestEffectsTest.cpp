/*
 * Checks the short-lived visuals around a guest: the rising coin label, the thank, like and happy
 * effects, and the happy badge. The coin label is first driven alone on a bare engine harness,
 * then as part of a level in which a guest is run up to the desk and served. Most checks sample
 * just before and just after the moment a visual should change, so the lengths passed to runFor
 * are tied to the animation times. Effects are expected to destroy themselves and leave no tween
 * running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "data/tables/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Text.h"
#include "simulation/visuals/CoinText.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/LevelSceneBuilder.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/RestRoom.h"
#include "support/EngineHarness.h"
#include "support/game/LevelFixture.h"

namespace {

using fixtures::LevelFixture;
using game::CoinText;
using game::CustomerController;
using game::LevelSceneBuilder;
using game::ZubMessageType;

// Builds one guest entry for the level JSON: it appears after delay seconds, brings no companion
// and places one order.
std::string guest(float delay = 0.5f) {
    return R"({"appearDelay":)" + std::to_string(delay) + R"(,"roomId":10101,"follow":0,"totalOrder":1})";
}

TEST(CoinTextEffect, ShowsTheAmountPunchesRisesFadesAndIsDestroyed) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Coin");
    o.setPosition({1, 2, 0});
    auto& label = o.addComponent<engine::ui::Text>();
    auto& coin = o.addComponent<CoinText>();
    h.step();
    // The label destroys its own object, so its end is observed through a weak reference; coin,
    // label and o must not be read after that.
    engine::Weak<CoinText> alive(&coin);
    coin.PlayEffect(12);
    EXPECT_EQ(label.text(), "+$12");
    EXPECT_EQ(label.color(), (engine::Color{0, 1, 0, 1}));
    // The three runs reach 0.3, 0.75 and 1.25 s: first the enlarged scale with the fade not yet
    // begun, then a partly faded label that has risen from y 2 to above 3.5, then nothing left.
    h.runFor(0.3);
    EXPECT_NEAR(o.transform().localScale.x, 1.5f, 0.05f);
    EXPECT_FLOAT_EQ(label.alpha(), 1.0f);  // the fade waits 0.4 of the duration
    h.runFor(0.45);
    EXPECT_LT(label.alpha(), 1.0f);
    EXPECT_GT(o.position().y, 3.5f);
    h.runFor(0.5);
    EXPECT_FALSE(alive);  // gone when the fade ends, with its tweens
    EXPECT_EQ(engine::Tweens::get().activeCount(), 0u);
}

TEST(CoinTextEffect, PlayingAgainRestartsFromFullScaleAndAlpha) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Coin");
    auto& label = o.addComponent<engine::ui::Text>();
    auto& coin = o.addComponent<CoinText>();
    h.step();
    coin.PlayEffect(5);
    h.runFor(0.9);
    ASSERT_LT(label.alpha(), 1.0f);
    coin.PlayEffect(7);
    EXPECT_EQ(label.text(), "+$7");
    EXPECT_FLOAT_EQ(label.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(o.transform().localScale.x, 1.0f);
    // This reaches 1.8 s after the first play but only 0.9 s after the second. A lone effect is
    // gone by 1.25 s, so an end callback left over from the first play would already have
    // destroyed the object here.
    h.runFor(0.9);
    EXPECT_FALSE(o.isDestroyed());  // the first fade no longer ends it
}

TEST(CoinTextEffect, TheWobbleStartsAtZeroOvershootsAndSettlesOnOne) {
    EXPECT_FLOAT_EQ(CoinText::Wobble(0), 0);
    EXPECT_FLOAT_EQ(CoinText::Wobble(1), 1);
    // The curve ends on exactly 1, so a sampled peak above 1 can only come from an overshoot on
    // the way. The 101 samples step by 0.01 from 0 to 1.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, CoinText::Wobble(i / 100.0f));
    EXPECT_GT(peak, 1.0f);
}

class GuestEffects : public ::testing::Test {
protected:
    testing_support::EngineHarness h;
    LevelFixture f{h};

    // Starts a level with a queue limit of 4 and returns the first guest once it waits at the
    // desk. It uses EXPECT because the ASSERT macros need a function that returns void.
    CustomerController& waiting(int levelId, int objectiveId = 0) {
        f.start(LevelFixture::Level(levelId, guest(), R"({"orderIds":[10202]})", 4, objectiveId));
        EXPECT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
        return *f.factory().waitingCustomers.front();
    }
    bool exists(const char* name) { return h.engine().find(name) != nullptr; }
    std::vector<CoinText*> coins() { return h.engine().findObjectsOfType<CoinText>(); }
    // Counts the mission progress messages whose first argument is id. The type is tested first,
    // so the argument is read as an int only on messages of that type.
    size_t missions(int id) {
        size_t n = 0;
        for (const auto& m : f.bus().messages)
            if (m.type == ZubMessageType::OnProgressingMission && m.at<int>(0) == id) ++n;
        return n;
    }
};

TEST_F(GuestEffects, AGreenServiceShowsThanksALikeAndTheTipForTwoSeconds) {
    CustomerController& g = waiting(6);
    // Switching the room focus on directly stands in for tapping the desk and waiting for the
    // clerk; the tap on the room then checks the guest in at once, still in its green window.
    f.factory().SetRoomFocusEffect(true, true);
    f.tap("Room");
    EXPECT_TRUE(exists(LevelSceneBuilder::kThankEffect));
    EXPECT_TRUE(exists(LevelSceneBuilder::kLikeEffect));
    EXPECT_EQ(missions(5), 1u);
    auto shown = coins();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->getComponent<engine::ui::Text>()->text(), "+$10");
    // The guest keeps the amounts it has shown, so they can be checked after the label itself is
    // gone.
    EXPECT_EQ(g.coinEffects, std::vector<int>{10});
    // Together with the 0.2 s below this brackets the two seconds: the effects are still there at
    // 1.9 s and gone at 2.1 s.
    f.runFor(1.9);
    EXPECT_TRUE(exists(LevelSceneBuilder::kLikeEffect));
    EXPECT_TRUE(coins().empty());  // the label is gone when its fade ends
    f.runFor(0.2);
    EXPECT_FALSE(exists(LevelSceneBuilder::kThankEffect));
    EXPECT_FALSE(exists(LevelSceneBuilder::kLikeEffect));
}

TEST_F(GuestEffects, TheFirstFiveLevelsCountLikesWithoutEffectsOrMissionReports) {
    // The steps match the level 6 test above, so the level id alone accounts for the missing
    // effects and reports.
    waiting(3);
    f.factory().SetRoomFocusEffect(true, true);
    f.tap("Room");
    EXPECT_EQ(f.score().likeGain, 1);
    EXPECT_FALSE(exists(LevelSceneBuilder::kThankEffect));
    EXPECT_FALSE(exists(LevelSceneBuilder::kLikeEffect));
    EXPECT_EQ(missions(5), 0u);
    EXPECT_EQ(coins().size(), 1u);  // coins still show
}

TEST_F(GuestEffects, AHappyCheckOutShowsTheHappyEffect) {
    CustomerController& g = waiting(6);
    // Filling in the completed order by hand skips the stay in the room. The drink 10201 is worth
    // 12, which is the amount the coin label must show.
    g.completedOrderIds = {10201};
    g.PayOnCheckout();
    EXPECT_EQ(f.score().happyGain, 1);
    EXPECT_TRUE(exists(LevelSceneBuilder::kHappyEffect));
    EXPECT_EQ(missions(3), 1u);
    EXPECT_EQ(g.coinEffects, std::vector<int>{12});
    f.runFor(2.1);
    EXPECT_FALSE(exists(LevelSceneBuilder::kHappyEffect));
}

TEST_F(GuestEffects, CoinEffectsOfOneGuestStartAtLeastAFifthOfASecondApart) {
    CustomerController& g = waiting(6);
    g.SpawnCoinEffect(5);
    g.SpawnCoinEffect(7);
    g.SpawnCoinEffect(0);  // nothing for no coins
    EXPECT_EQ(coins().size(), 1u);
    // The second label is due 0.2 s after the first, so 0.18 s is just too early and 0.22 s just
    // late enough. The first label is still alive then, which makes the count two.
    f.runFor(0.18);
    EXPECT_EQ(coins().size(), 1u);
    f.runFor(0.04);
    EXPECT_EQ(coins().size(), 2u);
    EXPECT_EQ(g.coinEffects, (std::vector<int>{5, 7}));
}

TEST_F(GuestEffects, EffectsCostNothingOnceTheyAreOver) {
    waiting(6);
    f.factory().SetRoomFocusEffect(true, true);
    f.tap("Room");
    // Long enough to outlast both the two-second effects and the shorter coin label.
    f.runFor(2.5);
    EXPECT_EQ(engine::Tweens::get().activeCount(), 0u);
    EXPECT_TRUE(coins().empty());
}

struct BadgeCase {
    int objectiveId;
    bool shownWhileGreen;
};

TEST(HappyBadge, ShowsOnlyForTheHappyGuestsObjectiveWhileTheWaitIsGreen) {
    for (const BadgeCase c : {BadgeCase{2, true}, BadgeCase{0, false}, BadgeCase{1, false}}) {
        SCOPED_TRACE(c.objectiveId);
        testing_support::EngineHarness h;
        LevelFixture f(h);
        f.start(LevelFixture::Level(6, guest(), R"({"orderIds":[10202]})", 4, c.objectiveId));
        ASSERT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
        CustomerController& g = *f.factory().waitingCustomers.front();
        engine::GameObject& badge = *g.happyStatus;
        // Leaves the pop animation time to finish, so the scale can be compared with its resting
        // value of 1.
        f.runFor(0.5);
        EXPECT_EQ(g.IsHappyBadgeShown(), c.shownWhileGreen);
        EXPECT_EQ(badge.activeSelf(), c.shownWhileGreen);
        if (c.shownWhileGreen) {
            EXPECT_NEAR(badge.transform().localScale.x, 1.0f, 1e-3f);
        }
        // Past the green window (5 s) the badge shrinks away and is switched off.
        ASSERT_TRUE(f.runUntil([&] { return g.timeEslapse > 5; }, 10));
        EXPECT_FALSE(g.IsHappyBadgeShown());
        f.runFor(0.3);
        EXPECT_FALSE(badge.activeSelf());
    }
}

TEST(HappyBadge, ShowingPopsTheBadgeAndHidingShrinksItToNothing) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    // The level's own guest is not due for 100 s, so the badge under test belongs to a guest
    // instantiated by hand and nothing else changes it.
    f.start(LevelFixture::Level(6, guest(100), R"({"orderIds":[10202]})", 4, 2));
    f.step();
    auto& o = h.engine().instantiate(LevelSceneBuilder::GuestPrefab(1));
    h.step();
    auto& g = *o.getComponent<CustomerController>();
    engine::GameObject& badge = *g.happyStatus;
    EXPECT_FALSE(badge.activeSelf());  // hidden when it first appears
    // Scales over [0, duration] of frames: the largest value, then the smallest after it, then the last.
    auto sample = [&](double duration) {
        float top = 0, low = 10, last = 0;
        for (double t = 0; t < duration; t += testing_support::EngineHarness::kFrame) {
            f.step();
            last = badge.transform().localScale.x;
            // Each new maximum resets low to 10, so low ends as the smallest value from the peak
            // onwards. Scales of 0.5, 1.25, 0.97 and 1.0 give top 1.25, low 0.97 and last 1.0.
            if (last > top) {
                top = last;
                low = 10;
            }
            low = std::min(low, last);
        }
        return std::array<float, 3>{top, low, last};
    };
    g.UpdateHappyStatus(true);
    EXPECT_TRUE(badge.activeSelf());
    auto pop = sample(0.6);
    EXPECT_NEAR(pop[0], 1.25f, 0.02f);
    // The dip towards 0.93 is cut short where the settle back to 1 starts, at 0.3 s.
    EXPECT_NEAR(pop[1], 0.97f, 0.015f);
    EXPECT_NEAR(pop[2], 1.0f, 1e-3f);
    g.UpdateHappyStatus(false);
    EXPECT_TRUE(badge.activeSelf());  // until it has shrunk away
    auto shrink = sample(0.4);
    // Hiding swells the badge from 1 to about 1.15 before it shrinks to 0; it is deactivated only
    // at the end of that.
    EXPECT_NEAR(shrink[0], 1.15f, 0.02f);
    EXPECT_NEAR(shrink[2], 0.0f, 1e-3f);
    EXPECT_FALSE(badge.activeSelf());
    EXPECT_FALSE(g.IsHappyBadgeShown());
    // Showing again pops it from nothing.
    g.UpdateHappyStatus(true);
    EXPECT_TRUE(badge.activeSelf());
    f.runFor(0.5);
    EXPECT_NEAR(badge.transform().localScale.x, 1.0f, 0.01f);
}

}  // namespace
