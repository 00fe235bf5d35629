/*
 * Checks the arithmetic and labels of the level screens, then some of their flows. The first tests
 * call static functions with plain values and need no engine. The later ones use a fixture with
 * screen machines, a game loop and a small level, switch to a screen, step once and call its
 * handlers directly instead of pressing buttons. They change the shared level, the loop's start
 * time or the score to set up the case they want.
 */
#include <gtest/gtest.h>

#include "GameBoot.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/LevelData.h"
#include "engine/Fsm.h"
#include "screens/LevelScreens.h"
#include "screens/level/PlayPanelState.h"
#include "screens/level/PlayState.h"
#include "screens/ScreenMachines.h"
#include "screens/level/SecondChanceState.h"
#include "screens/level/WinState.h"
#include "simulation/boosts/BoostInGameScript.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/GameController.h"
#include "simulation/LevelScore.h"

namespace {

using game::WinState;

// One payout: the base coins, the bonus in percent and the whole number of coins paid.
struct CoinCase {
    int base;
    int percent;
    int paid;
};

TEST(WinCoins, PaidIsRoundedInSinglePrecisionWithHalvesToEven) {
    // 5 at 50% is 7.5 and goes to the even 8, while 3 at 50% is 4.5 and goes to the even 4. 30 at
    // 5% is 31.5 on paper, which would give 32, but in single precision it falls just below the
    // half and pays 31. Computing in double or rounding halves up would break these cases.
    const CoinCase cases[] = {{313, 10, 344}, {5, 50, 8}, {3, 50, 4}, {30, 5, 31}, {15, 10, 16}, {176, 0, 176}, {0, 20, 0}};
    for (const auto& c : cases) EXPECT_EQ(WinState::PaidCoins(c.base, c.percent), c.paid) << c.base << " at " << c.percent << "%";
}

TEST(WinCoins, BaseCountsEveryCounterAndFiftyPerCondition) {
    // 40 coins + 2 × 3 likes + 5 × (2 + 4) guests + 2 conditions × 50 = 176. The last argument
    // multiplies the whole sum, so 2 gives 352.
    EXPECT_EQ(WinState::BaseCoins(40, 3, 2, 4, 2, 50, 1), 176);
    EXPECT_EQ(WinState::BaseCoins(40, 3, 2, 4, 2, 50, 2), 352);
    EXPECT_EQ(WinState::BaseCoins(0, 0, 0, 0, 0, 50, 1), 0);
}

TEST(InLevelScreen, ClockHasNoLeadingZerosAndStopsAtZero) {
    // 65 seconds are 1 minute and 5 seconds, shown without padding. Negative time is held at zero,
    // and the fraction of 600.9 is dropped, not rounded up.
    EXPECT_EQ(game::PlayState::ClockText(65), "1:5");
    EXPECT_EQ(game::PlayState::ClockText(-3), "0:0");
    EXPECT_EQ(game::PlayState::ClockText(600.9f), "10:0");
}

TEST(BoosterButton, StockLabel) {
    // An empty stock shows a plus sign instead of 0. 100 is still written out; the short form
    // starts at 101.
    EXPECT_EQ(game::BoostInGameScript::LabelFor(0), "+");
    EXPECT_EQ(game::BoostInGameScript::LabelFor(1), "1");
    EXPECT_EQ(game::BoostInGameScript::LabelFor(100), "100");
    EXPECT_EQ(game::BoostInGameScript::LabelFor(101), "99+");
}

// Fills in the guest list alone and leaves the other fields at their defaults, as the step count
// is tested by guests only.
game::LevelData levelWithGuests(const std::vector<game::CustomerData>& guests) {
    game::LevelData level;
    level.customers = guests;
    return level;
}

TEST(EnergyBuff, StepsAreThreeTenthsOfTheGuestSumHalvesToEven) {
    game::CustomerData one;  // 0 orders: 2 each
    game::CustomerData two;
    two.totalOrder = 2;
    game::CustomerData oneAndPre;
    oneAndPre.totalOrder = 1;
    oneAndPre.preCheckIn = 1;
    // A guest counts 2, plus its orders, plus its pre-check-in: (2 + 2) + (2 + 1 + 1) = 8, and
    // three tenths of that round down to 2.
    EXPECT_EQ(game::EnergyBuffController::StepsFor(levelWithGuests({two, oneAndPre})), 2);  // 8 -> 2.4
    game::CustomerData s5;
    s5.totalOrder = 3;
    // 2 + 3 orders = 5. The half in 1.5 goes up here because 2 is the even neighbour.
    EXPECT_EQ(game::EnergyBuffController::StepsFor(levelWithGuests({s5})), 2);  // 5 -> 1.5
    game::CustomerData s15;
    s15.totalOrder = 13;
    // 2 + 13 orders = 15. The half in 4.5 goes down, as 4 is even; rounding halves up would give
    // 5.
    EXPECT_EQ(game::EnergyBuffController::StepsFor(levelWithGuests({s15})), 4);  // 15 -> 4.5
    EXPECT_EQ(game::EnergyBuffController::StepsFor(levelWithGuests({})), 0);
    (void)one;
}

// The first argument is the current level, so the levels passed are one fewer. Each box's
// levelBonus is a total counted from the first level, not a distance from the box before.
TEST(PlayPanelGiftBar, WalksTheHotelsBoxes) {
    std::vector<game::GiftBoxModel> boxes(2);
    boxes[0].levelBonus = 5;
    boxes[1].levelBonus = 12;
    auto first = game::PlayPanelState::ComputeGiftBar(1, boxes);
    EXPECT_EQ(first.value, "0/5");
    EXPECT_FLOAT_EQ(first.fill, 0);
    EXPECT_EQ(first.stage, "Stage 1 of 2");
    auto mid = game::PlayPanelState::ComputeGiftBar(8, boxes);
    EXPECT_EQ(mid.value, "7/12");
    // 7 levels are passed; the first box took 5 of them, so the bar stands at (7 - 5) / (12 - 5).
    EXPECT_FLOAT_EQ(mid.fill, 2.0f / 7.0f);
    EXPECT_EQ(mid.stage, "Stage 2 of 2");
    auto past = game::PlayPanelState::ComputeGiftBar(13, boxes);
    // 12 passed levels already reach the last box, so there is no next goal: the value shows 0 and
    // the bar is empty.
    EXPECT_EQ(past.value, "12/0");
    EXPECT_FLOAT_EQ(past.fill, 0);
    EXPECT_FALSE(past.boxAhead);
}

TEST(PlayPanelGiftBar, ContentsShowUnlimitedEnergyInMinutes) {
    std::vector<game::GiftBoxModel> boxes(1);
    boxes[0].levelBonus = 5;
    // The first entry's 3600 seconds appear as 60 minutes; the second entry shows its plain
    // amount.
    boxes[0].arrGiftBoxBonus = {{6000000, 3600}, {1, 20}};
    EXPECT_EQ(game::PlayPanelState::GiftContents(3, boxes), (std::vector<std::string>{"x60m", "x20"}));
    // At level 6 five levels are passed, which reaches the only box, so no contents are left to
    // show.
    EXPECT_TRUE(game::PlayPanelState::GiftContents(6, boxes).empty());
}

// A hotel scene's screens over a loaded record, with the game loop on the canvas.
struct ScreensScene : screens_test::GameBoot {
    game::ScreenMachines* machines = nullptr;
    game::GameController* controller = nullptr;
    // Shared with the level controller, so a test that changes it changes the current level as
    // well.
    std::shared_ptr<game::LevelData> level = std::make_shared<game::LevelData>();

    ScreensScene() {
        level->chapter = 1;
        level->id = 3;
        level->limitTime = 60;
        level->objective = 1;
        // Set before the screens are built and stepped, so they find a current level from the
        // start.
        game::LevelDataController::Instance().currentLevel = level;
        auto& canvas = h.engine().createObject("Canvas");
        machines = &game::ScreenMachines::Build(canvas);
        controller = &h.engine().createObject("Game").addComponent<game::GameController>();
        game::LevelScreens::Build(*machines);
        h.step();
    }
    engine::Fsm& sub() { return machines->Sub(); }
    engine::Fsm& main() { return machines->Main(); }
    game::PlayPanelState& panel() {
        return *game::ScreenMachines::State(sub(), game::screens::PlayPanelState).getComponent<game::PlayPanelState>();
    }
};

TEST(PlayPanel, PlaySpendsOneHeartAndStartsTheLevel) {
    ScreensScene s;
    s.sub().switchState(game::screens::PlayPanelState);
    s.h.step();
    int hearts = s.data->Heart();
    s.panel().OnClickPlay();
    // The second call comes before any step, so the screen itself must remember that it was
    // answered; otherwise two hearts would go.
    s.panel().OnClickPlay();  // one level per press
    EXPECT_EQ(s.data->Heart(), hearts - 1);
    s.h.runFor(0.5);
    EXPECT_EQ(s.sub().currentIndex(), 0u);
    EXPECT_TRUE(s.h.runUntil([&] { return s.main().isInState(game::screens::TargetState); }, 3));
    // Game time stands still under the target screen, yet the screen still has to hand over within
    // the next wait.
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(s.h.runUntil([&] { return s.main().isInState(game::screens::PlayState); }, 4));
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
    EXPECT_TRUE(s.controller->IsLoopRunning());
}

TEST(PlayPanel, EnergyGate) {
    {
        // Without hearts, Play opens the refill screen. The run of 3 matches the wait in the block
        // below, so a level that started late would be noticed.
        ScreensScene s;
        s.data->SetHeart(0);
        s.sub().switchState(game::screens::PlayPanelState);
        s.h.step();
        s.panel().OnClickPlay();
        EXPECT_TRUE(s.sub().isInState(game::screens::RefillEnergyState));
        s.h.runFor(3);
        EXPECT_FALSE(s.main().isInState(game::screens::TargetState));
    }
    {
        ScreensScene s;
        s.data->SetHeart(0);
        s.data->SetUnlimitedHeartDuration(600);
        s.sub().switchState(game::screens::PlayPanelState);
        s.h.step();
        s.panel().OnClickPlay();
        // With unlimited energy running, the level starts at zero hearts and the count does not go
        // below zero.
        EXPECT_EQ(s.data->Heart(), 0);
        EXPECT_TRUE(s.h.runUntil([&] { return s.main().isInState(game::screens::TargetState); }, 3));
    }
}

TEST(ContinueOffer, PriceByHotelLevelAndCause) {
    ScreensScene s;
    auto& offer = *game::ScreenMachines::State(s.sub(), game::screens::SecondChanceState).getComponent<game::SecondChanceState>();
    // Marks the free offer as used, otherwise both prices would be 0.
    s.record().tutorialsData.push_back(game::SecondChanceState::kFreeTutorialId);
    s.level->chapter = 2;
    s.level->conditions = {0};
    s.level->customers.resize(2);  // guests still to come
    s.controller->currentLevel = s.level;
    s.controller->startTimeStamp = engine::Time::time();
    s.controller->Score().guestOut = 1;  // broken condition, time left
    s.sub().switchState(game::screens::SecondChanceState);
    s.h.step();
    EXPECT_EQ(offer.GetRetryCost(), game::SecondChanceState::GEM_VIOLATE);
    // Leaving the state makes the next switch enter it anew, so the price is worked out for the
    // changed level.
    s.sub().switchState(size_t{0});
    // The condition is still broken with time left; only hotel and level change, and that alone
    // moves the price from GEM_VIOLATE to GEM_LIMIT.
    s.level->chapter = 1;
    s.level->id = 12;
    s.sub().switchState(game::screens::SecondChanceState);
    s.h.step();
    EXPECT_EQ(offer.GetRetryCost(), game::SecondChanceState::GEM_LIMIT);
}

TEST(ContinueOffer, FirstOfferEverIsFreeAndGrantsGuestsAndTime) {
    ScreensScene s;
    auto& offer = *game::ScreenMachines::State(s.sub(), game::screens::SecondChanceState).getComponent<game::SecondChanceState>();
    s.controller->currentLevel = s.level;
    // The level's limit is 60 seconds, so a start 100 seconds ago means that time is up.
    s.controller->startTimeStamp = engine::Time::time() - 100;  // time out
    // Set by hand because no loop runs here to stop and ask; the answer has to clear it.
    s.controller->waitForSecondChance = true;
    int gems = s.data->Gem();
    s.sub().switchState(game::screens::SecondChanceState);
    s.h.step();
    EXPECT_TRUE(offer.shouldFreeSecondChance);
    EXPECT_EQ(offer.GetRetryCost(), 0);
    offer.OnClickBuy();
    offer.OnClickBuy();  // one answer per showing
    EXPECT_EQ(s.data->Gem(), gems);
    EXPECT_EQ(s.controller->bonusCustomer, 3);
    EXPECT_EQ(s.controller->bonusTime, 60);
    EXPECT_FALSE(s.controller->waitForSecondChance);
    s.h.runFor(0.5);
    EXPECT_EQ(s.sub().currentIndex(), 0u);
}

}  // namespace
