/*
 * Checks the currency bar: the energy tick that refills hearts and counts unlimited energy down,
 * the stack of panel states, and the gem and coin labels. Tests write the record's fields directly
 * and then move one of two clocks: runFor gives the tick its passes, while advanceWallClock moves
 * the time that heartTimeStamp is measured against. A heart takes 1800 seconds, and the expected
 * labels follow from that interval and the stamp.
 */
#include "screens/panels/CurrencyState.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/GameBoot.h"
#include "screens/ScreenMachines.h"

namespace {

using game::CurrencyState;
using game::Utils;
using screens_test::GameBoot;

// A plain struct and not a GoogleTest fixture, so tests that loop over cases can build a new bar
// for each one.
struct Bar : GameBoot {
    game::ScreenMachines* machines = nullptr;
    CurrencyState* bar = nullptr;

    Bar() {
        // The buy button opens its refill panel in these machines, so they are built along with
        // the bar.
        machines = &game::ScreenMachines::Build(h.engine().createObject("Canvas"));
        bar = &CurrencyState::Build(h.engine().createObject("CurrencyBar"));
    }
    std::string countdown() const { return bar->heartCountDown->text(); }
    bool buyShown() const { return bar->buyEnergyBtn->activeSelf(); }
    // Runs the next tick pass (one pass a second of real time).
    void pass() { h.runFor(1.0); }
};

TEST(EnergyTick, AddsAHeartOnlyAfterAFullIntervalAndRestampsTheInterval) {
    Bar b;
    b.record().heart = 3;
    // One second more than the interval of 1800.
    b.record().heartTimeStamp = Utils::Now() - 1801;
    b.h.step();
    b.h.step();
    EXPECT_EQ(b.data->Heart(), 4);
    // The stamp moves to the present and not forward by 1800, so the surplus second is dropped
    // instead of counting towards the next heart.
    EXPECT_DOUBLE_EQ(b.record().heartTimeStamp, Utils::Now());
    EXPECT_EQ(b.countdown(), "00:00");  // the pass keeps the age it started with
    EXPECT_EQ(b.bar->heartCount->text(), "4");
    b.h.advanceWallClock(1);
    // 1800 - 1 = 1799 seconds, shown as 29:59.
    EXPECT_EQ(b.countdown(), "29:59");
    EXPECT_TRUE(b.buyShown());
}

struct TickCase {
    const char* name;
    int hearts;
    double stampOffset;  // heartTimeStamp - now
    // Seconds of unlimited energy. While any are left, the label shows them instead of the wait
    // for the next heart, and the buy button is hidden.
    int unlimited;
    int heartsAfter;
    const char* label;
    bool buyShown;
    // Whether the pass is expected to set heartTimeStamp to the present; otherwise the stamp must
    // keep its old value.
    bool restamped;
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

class EnergyTickCases : public ::testing::TestWithParam<TickCase> {};

TEST_P(EnergyTickCases, OnePass) {
    const auto& c = GetParam();
    Bar b;
    b.record().heart = c.hearts;
    b.record().heartTimeStamp = Utils::Now() + c.stampOffset;
    b.record().unlimitedHeartDuration = c.unlimited;
    b.pass();
    EXPECT_EQ(b.data->Heart(), c.heartsAfter);
    EXPECT_EQ(b.countdown(), c.label);
    EXPECT_EQ(b.buyShown(), c.buyShown);
    // Both comparisons rely on runFor leaving Utils::Now() where it was: a pass takes a second of
    // engine time but none of the wall clock.
    if (c.restamped) EXPECT_DOUBLE_EQ(b.record().heartTimeStamp, Utils::Now());
    else EXPECT_DOUBLE_EQ(b.record().heartTimeStamp, Utils::Now() + c.stampOffset);
    EXPECT_EQ(b.bar->unlimitedHeartIcon->activeSelf(), c.unlimited > 0);
}

// The label is 1800 minus the stamp's age. A stamp 1000 seconds ahead gives 1800 + 1000 = 2800, or
// 46:40, and is kept; one 2000 ahead is further off than a whole interval, so it is reset and the
// wait starts at 30:00. Unlimited time loses its second before it is shown: 61 becomes 01:00, and
// 7201 becomes 120:00 since minutes do not roll over into hours.
INSTANTIATE_TEST_SUITE_P(
    Table, EnergyTickCases,
    ::testing::Values(TickCase{"FullOnlyRestamps", 5, -2000, 0, 5, "MAX", false, true},
                      TickCase{"ClockSetBackALittle", 2, 1000, 0, 2, "46:40", true, false},
                      TickCase{"ClockSetBackAnInterval", 2, 2000, 0, 2, "30:00", true, true},
                      TickCase{"HalfWay", 1, -900, 0, 1, "15:00", true, false},
                      TickCase{"UnlimitedCountsDown", 2, -100, 61, 2, "01:00", false, false},
                      TickCase{"UnlimitedMinutesAreNotCapped", 2, -100, 7201, 2, "120:00", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EnergyTick, RefillsAHeartEvery1800SecondsOfWallClockUpToFive) {
    Bar b;
    b.record().heart = 0;
    b.record().heartTimeStamp = Utils::Now();
    b.pass();
    for (int expected = 1; expected <= 5; ++expected) {
        // Each round adds 1700 + 101 = 1801 seconds. The first part must not bring a heart, and
        // because a refill restarts the interval, every round begins with a full wait.
        b.h.advanceWallClock(1700);
        EXPECT_EQ(b.data->Heart(), expected - 1) << "before the interval is over";
        b.h.advanceWallClock(101);
        EXPECT_EQ(b.data->Heart(), expected);
    }
    EXPECT_EQ(b.countdown(), "MAX");
    // Far more than one interval, twice over, to show that the hearts stop at five.
    b.h.advanceWallClock(5000);
    b.h.advanceWallClock(5000);
    EXPECT_EQ(b.data->Heart(), 5);
}

TEST(EnergyTick, KeepsRunningWhileTheGameIsPaused) {
    Bar b;
    b.record().heart = 2;
    b.record().heartTimeStamp = Utils::Now();
    // Stops scaled game time. The heart still arrives, so neither the tick nor the interval may
    // depend on it.
    b.h.engine().setTimeScale(0);
    b.h.advanceWallClock(1801);
    b.h.step();
    EXPECT_EQ(b.data->Heart(), 3);
}

TEST(EnergyTick, UnlimitedEnergyRunsOutSecondBySecondAndSavesEachSecond) {
    Bar b;
    b.record().heart = 3;
    b.record().heartTimeStamp = Utils::Now();
    b.record().unlimitedHeartDuration = 3;
    b.pass();
    EXPECT_EQ(b.data->UnlimitedHeartDuration(), 2);
    // Read from disk after a single pass, so the remaining time is saved each second and not just
    // when it runs out.
    EXPECT_EQ(game::DataController::ReadSaveFile(b.data->dataPath()).unlimitedHeartDuration, 2);
    b.pass();
    b.pass();
    EXPECT_EQ(b.data->UnlimitedHeartDuration(), 0);
    EXPECT_EQ(b.countdown(), "00:00");
    // The pass that reaches 0 still shows "00:00" with the icon; it takes one more to hide the
    // icon and return to the heart countdown.
    b.pass();
    EXPECT_FALSE(b.bar->unlimitedHeartIcon->activeSelf());
    EXPECT_EQ(b.countdown(), "30:00");
    EXPECT_TRUE(b.buyShown());
}

TEST(EnergyTick, ReadsTheRecordThatIsLiveAtEachPass) {
    Bar b;
    b.record().unlimitedHeartDuration = 100;
    b.pass();
    EXPECT_EQ(b.data->UnlimitedHeartDuration(), 99);
    // A restored cloud copy replaces the record's contents while the bar runs.
    game::GameData restored = b.record();
    restored.unlimitedHeartDuration = 50;
    // Overwrites the contents of the same record object. The next pass has to count from 50 to 49;
    // a bar that kept its own copy would go on from 99 to 98.
    b.record() = restored;
    b.pass();
    EXPECT_EQ(b.data->UnlimitedHeartDuration(), 49);
}

TEST(CurrencyBar, ShowsThePanelsNamedByTheStateAndStacksWhatWasShown) {
    Bar b;
    EXPECT_EQ(b.bar->ActiveStates(), "Empty");
    EXPECT_EQ(b.bar->stateQueue, std::vector<std::string>{"Empty"});
    // With false the change is applied at once; with true it waits, so the panels stay as they are
    // until time has run.
    b.bar->ChangeState("CoinGemState", false);
    EXPECT_EQ(b.bar->ActiveStates(), "GemCoin");
    b.bar->ChangeState("GemBlankState", true);
    EXPECT_EQ(b.bar->ActiveStates(), "GemCoin") << "the change waits 20 ms";
    b.h.runFor(0.05);
    EXPECT_EQ(b.bar->ActiveStates(), "Gem");
    EXPECT_TRUE(b.bar->blankBlock->activeSelf());
    // What is stacked is the state being left, not the one being entered.
    EXPECT_EQ(b.bar->stateQueue.back(), "GemCoin");
    b.bar->ReturnToPreviousState();
    EXPECT_EQ(b.bar->ActiveStates(), "GemCoin");
    EXPECT_FALSE(b.bar->blankBlock->activeSelf());
    // There is a single "Empty" although the bar began with one on the stack: leaving the initial
    // state adds no second copy.
    EXPECT_EQ(b.bar->stateQueue, std::vector<std::string>{"Empty"});
}

TEST(CurrencyBar, TellsTheLobbyWhenItEmptiesAndComesBack) {
    Bar b;
    std::vector<bool> told;
    b.bar->SetLobbyListener([&](bool shown) { told.push_back(shown); });
    b.bar->ChangeState("CoinGemEnergyState", false);
    // An empty name clears the bar. The listener hears false for this and true again when the
    // return brings the panels back.
    b.bar->ChangeState("", true);
    b.h.runFor(0.05);
    b.bar->ReturnToPreviousState();
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(b.bar->ActiveStates(), "GemCoinEnergy");
}

TEST(CurrencyBar, AReturnOnAnEmptyStackKeepsTheBar) {
    Bar b;
    b.bar->ChangeState("GemState", false);
    b.bar->ReturnToPreviousState();  // pops "Empty"
    // The stack is already used up, so this return changes nothing and only leaves a line in the
    // log.
    b.bar->ReturnToPreviousState();
    EXPECT_EQ(b.bar->ActiveStates(), "Empty");
    EXPECT_TRUE(b.h.log().contains("no previous bar state"));
}

TEST(CurrencyBar, BuyEnergyOpensTheRefillPanelOnlyWhenAHeartCanBeAdded) {
    struct Case { int hearts; int unlimited; bool opens; };
    // Five hearts are full, so there is nothing to refill. Running unlimited energy also keeps the
    // panel shut, even with only two hearts.
    for (auto c : {Case{5, 0, false}, Case{4, 0, true}, Case{0, 0, true}, Case{2, 10, false}}) {
        Bar b;
        b.record().heart = c.hearts;
        b.record().unlimitedHeartDuration = c.unlimited;
        b.bar->OnClickBuyEnergy();
        EXPECT_EQ(b.machines->Sub().currentName(), c.opens ? "RefillEnergyState" : "EmptyState") << c.hearts;
    }
}

TEST(CurrencyBar, CountsFollowDataChanges) {
    Bar b;
    b.data->SetGem(12);
    b.data->SetCoin(340);
    EXPECT_EQ(b.bar->gemCount->text(), "12");
    EXPECT_EQ(b.bar->coinCount->text(), "340");
    // 20 is more than the 12 available, so the balance stops at 0. The label is checked only after
    // the effect has had its time, as it may trail the balance.
    b.bar->DecreaseGemWithEffect(20);
    EXPECT_EQ(b.data->Gem(), 0) << "paid at once, never below 0";
    b.h.runFor(1.1);
    EXPECT_EQ(b.bar->gemCount->text(), "0");
}

TEST(CurrencyBar, FlyingGemsAreCappedAtFiveAndTheLabelCountsTheWholeAmount) {
    // One amount on each side of the cap: 3 gems make three props, 12 make only five, yet the
    // labels must end at 13 and 22.
    for (int amount : {3, 12}) {
        SCOPED_TRACE(testing::Message() << amount << " gems");
        Bar b;
        int made = 0;
        b.h.engine().registerPrefab("GemProp", [&](engine::GameObject&) { ++made; });
        b.data->SetGem(10);
        b.bar->IncreaseGemEffect({0, 0, 0}, amount);
        // The test sets the new balance itself, after starting the effect: the flying gems are
        // display only and the amount is credited separately.
        b.data->SetGem(10 + amount);
        EXPECT_EQ(made, std::min(amount, 5));
        b.h.runFor(2.2);
        EXPECT_EQ(b.bar->gemCount->text(), std::to_string(10 + amount));
    }
}

}  // namespace
