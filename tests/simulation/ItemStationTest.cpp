/*
 * Tests the stations that hand the clerk an item or exchange the one it holds, together with the
 * round clock that shows their progress. A station is registered in the machine data, built, and
 * given InitMachine, which decides whether it is unlocked; after the start and play messages a tap
 * queues the clerk's walk and work. The work then checks the hands, runs for its duration and
 * changes what the clerk holds. Duration tests call the formula directly, and the largest table
 * runs four kinds of station against different hand contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <limits>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/world/Selectable.h"
#include "engine/ui/Image.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/SimulationFixture.h"
#include "simulation/stations/CheeseMachine.h"
#include "simulation/stations/CleanRoom.h"
#include "simulation/stations/KebabMachine.h"
#include "simulation/stations/ToppingMachine.h"

namespace {

using game::ZubMessageType;

constexpr int kStationId = 1001;

class ItemStationTest : public simtest::SimulationTest {
protected:
    // A station object with its two looks, a tag child, its clocks and a stand point.
    template <class T>
    T& MakeStation(engine::Vec3 at = {5, 0, 0}) {
        auto& o = h.engine().createObject("Station");
        o.setPosition(at);
        // The order of the children matters: the unlock test reads child 0 as the locked look and
        // child 1 as the unlocked one.
        o.createChild("Locked");
        o.createChild("Unlocked");
        auto& standPoint = o.createChild("Target");
        auto& station = o.addComponent<T>();
        // The same id must have been passed to AddMachine before InitMachine is called, as it
        // links the station to its unlock level and work times.
        station.id = kStationId;
        station.character = clerk;
        station.target = &standPoint;
        station.indexTag = &o.createChild("Tag").template addComponent<game::CommandIndexTag>();
        return station;
    }

    // Builds a clock with three dials, each with its own fill image. They start inactive so that a
    // visible dial is one the clock has switched on itself.
    game::RoundClockController& MakeClock(engine::GameObject& parent, const std::string& name) {
        auto& o = parent.createChild(name);
        auto& clock = o.addComponent<game::RoundClockController>();
        for (size_t i = 0; i < 3; ++i) {
            auto& dial = o.createChild("Dial" + std::to_string(i));
            dial.setActive(false);
            clock.clocks[i] = &dial;
            clock.clockFillLayers[i] = &dial.addComponent<engine::ui::Image>();
        }
        return clock;
    }

    // Brings the level into play in the order the tests rely on: start, then play, which makes the
    // stations accept taps, then the clerk's loop, which works off the queued commands.
    void StartLevel() {
        Send(ZubMessageType::OnGameStart);
        Send(ZubMessageType::OnGamePlay);
        clerk->StartPlayerLoop();
    }

    void Tap(engine::GameObject& o) {
        auto* selectable = o.getComponent<engine::Selectable>();
        ASSERT_NE(selectable, nullptr);
        selectable->tapNow();
    }
};

TEST_F(ItemStationTest, WorkDurationFollowsHelpOutfitBoosterAndBuff) {
    struct Case { float base; int help; int outfit; bool workBoost; bool buff; float expected; };
    // Help and outfit are percentages that are added before they are taken off: 20 and 10 turn 10
    // s into 7, where applying them one after the other would give 7.2. The work booster halves
    // the result to 3.5, and the buff makes it 0 whatever else is set.
    const Case cases[] = {
        {10, 0, 0, false, false, 10}, {10, 20, 10, false, false, 7}, {10, 20, 10, true, false, 3.5f},
        {10, 20, 10, false, true, 0}, {10, 20, 10, true, true, 0},   {4, 0, 0, true, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
        SetHelp(c.help, 0);
        SetOutfit(c.outfit, 0);
        levels->boosts.clear();
        if (c.workBoost) levels->boosts.push_back(game::BoostType::WorkSpeed);
        buff->SetEnergyBuffActive(c.buff);
        EXPECT_NEAR(game::MachineBase::ComputeWorkDuration(c.base), c.expected, 1e-5)
            << "help " << c.help << " outfit " << c.outfit << " boost " << c.workBoost << " buff " << c.buff;
    }
    buff->SetEnergyBuffActive(false);
    // With the buff off its factor is 1, so it leaves the duration as it is.
    EXPECT_EQ(game::EnergyBuffController::EnergyBuff(), 1);
    // The boosters do not mix: the gold one doubles coins and leaves the time factor at 1.
    levels->boosts = {game::BoostType::GoldEarn};
    EXPECT_EQ(game::MachineBase::CoinMultiplier(), 2);
    EXPECT_EQ(game::MachineBase::TimeMultiplier(), 1);
}

TEST_F(ItemStationTest, UnlockByLevelSetsTheFlagOnlyAtTheUnlockLevel) {
    struct Case { int levelId; bool unlocked; int flag; };
    // The unlock level is 5. Level 4 stays locked, level 5 unlocks and stores the flag 1, and
    // level 6 is unlocked without a flag, so a pop is due only at the level that brings the
    // station.
    const Case cases[] = {{4, false, -1}, {5, true, 1}, {6, true, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.levelId);
        // The flag outlives a station because it sits in the preferences. Without this a row would
        // read the one before; -1 then means that nothing was stored.
        engine::Prefs::get().deleteKey(std::to_string(kStationId));
        hotels->machinesData.clear();
        AddMachine(kStationId, 5, {3, 2});
        level->id = c.levelId;
        auto& station = MakeStation<game::ToppingMachine>();
        station.InitMachine();
        EXPECT_EQ(station.isMachineUnlocked, c.unlocked) << c.levelId;
        EXPECT_EQ(engine::Prefs::get().getInt(std::to_string(kStationId), -1), c.flag) << c.levelId;
        EXPECT_EQ(station.gameObject().child(0).activeSelf(), !c.unlocked);
        EXPECT_EQ(station.gameObject().child(1).activeSelf(), c.unlocked);
        h.engine().destroy(station.gameObject());
        h.step();
    }
}

TEST_F(ItemStationTest, UnlockPopPlaysOnceAtTheLevelStart) {
    AddMachine(kStationId, 5, {3});
    auto& station = MakeStation<game::KebabMachine>();
    station.InitMachine();
    const engine::Vec3 scale = station.transform().localScale;
    Send(ZubMessageType::OnGameStart);
    // The start message turns the flag from 1 to 0 before the animation has played, which is what
    // keeps a second start from repeating it.
    EXPECT_EQ(engine::Prefs::get().getInt(std::to_string(kStationId), -1), 0);
    // Samples the scale 0.4 s after the start, in the middle of the pop; a second later it must be
    // back at its old size.
    h.runFor(0.25 + 0.15);
    EXPECT_GT(station.transform().localScale.x, scale.x * 1.1f);
    h.runFor(1.0);
    EXPECT_NEAR(station.transform().localScale.x, scale.x, 1e-4);
    Send(ZubMessageType::OnGameStart);  // flag consumed: no second pop
    h.runFor(0.4);
    EXPECT_NEAR(station.transform().localScale.x, scale.x, 1e-4);
}

TEST_F(ItemStationTest, LockedStationIgnoresTapsAndMessages) {
    // An unlock level of 9 leaves the station locked, so even the play message must not set it
    // playing.
    AddMachine(kStationId, 9, {3});
    auto& station = MakeStation<game::ToppingMachine>();
    station.InitMachine();
    StartLevel();
    EXPECT_FALSE(station.isPlaying);
    Tap(station.gameObject());
    EXPECT_EQ(clerk->PendingCount(), 0);
}

TEST_F(ItemStationTest, TapsRefusedOutsidePlayAndWithAFullRing) {
    AddMachine(kStationId, 1, {3});
    AddFoodTemplate(11);
    auto& station = MakeStation<game::KebabMachine>();
    station.InitMachine();
    Send(ZubMessageType::OnGameStart);
    Tap(station.gameObject());
    EXPECT_EQ(clerk->PendingCount(), 0);  // before play
    Send(ZubMessageType::OnGamePlay);
    Tap(station.gameObject());
    Tap(station.gameObject());
    // One tap queues two commands, so two taps fill the ring of four. The third would need two
    // more places and is dropped as a whole.
    EXPECT_EQ(clerk->PendingCount(), 4);
    Tap(station.gameObject());  // no room: ignored, nothing half-queued
    EXPECT_EQ(clerk->PendingCount(), 4);
    Send(ZubMessageType::OnGamePause);
    EXPECT_FALSE(station.isPlaying);
}

TEST_F(ItemStationTest, ToppingSwapsTheHeldItemAfterItsWork) {
    AddMachine(kStationId, 1, {4});
    AddFoodTemplate(21);
    AddFoodTemplate(22);
    auto& station = MakeStation<game::ToppingMachine>({2, 0, 0});
    station.conditionItemId = 21;
    station.itemId = 22;
    station.workClockNormal = &MakeClock(station.gameObject(), "Clock");
    station.InitMachine();
    GiveClerk(21);
    // The recorder is created before the level starts, so it sees each item message of the run.
    simtest::BusRecorder bus({ZubMessageType::OnGetItemOrder});
    StartLevel();
    Tap(station.gameObject());
    ASSERT_TRUE(h.runUntil([&] { return station.state == game::MachineStates::Working; }, 3));
    const double workStart = engine::Time::time();
    EXPECT_EQ(clerk->currentAnim, "Work");
    h.runFor(2.0);
    EXPECT_TRUE(station.workClock->IsDialVisible(0));
    // After 2 s of a 4 s work the dial stands at one half.
    EXPECT_NEAR(station.workClock->FillOf(0), 0.5, 0.02);
    ASSERT_TRUE(h.runUntil([&] { return station.isWorkDone; }, 5));
    EXPECT_NEAR(engine::Time::time() - workStart, 4.0, 0.05);
    // The hands are two slots, with 0 for an empty one. The new item takes the slot of the one it
    // replaces.
    EXPECT_EQ(Hands(), (std::vector<int>{22, 0}));
    EXPECT_EQ(bus.count(ZubMessageType::OnGetItemOrder), 1);
    EXPECT_EQ(station.state, game::MachineStates::Completed);
    EXPECT_EQ(foods->foodsPool.size(), 1u);  // the condition item went back to its pool
}

TEST_F(ItemStationTest, ToppingWhoseItemWasThrownOnTheWayShowsMissing) {
    AddMachine(kStationId, 1, {4});
    AddFoodTemplate(21);
    auto& station = MakeStation<game::ToppingMachine>({6, 0, 0});
    station.conditionItemId = 21;
    station.itemId = 22;
    station.InitMachine();
    GiveClerk(21);
    StartLevel();
    Tap(station.gameObject());
    h.runFor(0.3);  // walking: the precheck passed
    // The item was in hand when the tap was accepted. Throwing it away mid-walk shows that the
    // station checks again on arrival: the clerk still gets to x = 6, then fails, and the work
    // never starts.
    clerk->ThrowItem(0);
    ASSERT_TRUE(h.runUntil([&] { return !clerk->bubbleHistory.empty(); }, 5));
    EXPECT_EQ(clerk->bubbleHistory.back(), std::make_pair(game::BubbleType::MISSING, 21));
    EXPECT_NEAR(clerk->gameObject().position().x, 6, 0.01);
    EXPECT_EQ(station.state, game::MachineStates::Standby);
}

TEST_F(ItemStationTest, CompleteWorkOnAnIdleToppingChangesNothing) {
    AddMachine(kStationId, 1, {4});
    auto& station = MakeStation<game::ToppingMachine>();
    station.InitMachine();
    // With no work running the call must neither produce an item nor touch the timer or the state.
    station.CompleteWork();
    EXPECT_EQ(station.timeRemain, 0);
    EXPECT_EQ(station.state, game::MachineStates::Standby);
}

TEST_F(ItemStationTest, EnergyBuffEndsARunningWorkOnTheNextFrame) {
    AddMachine(kStationId, 1, {10});
    AddFoodTemplate(31);
    auto& station = MakeStation<game::KebabMachine>({0.1f, 0, 0});
    station.itemId = 31;
    station.InitMachine();
    StartLevel();
    Tap(station.gameObject());
    ASSERT_TRUE(h.runUntil([&] { return station.state == game::MachineStates::Working; }, 2));
    h.runFor(1.0);
    buff->SetEnergyBuffActive(true);
    // The buff changes what the duration works out to, and the message makes the running station
    // take it over. The duration is 0 straight after it, so the 10 s work ends within the next two
    // frames.
    game::MessageManager::Instance().SendMessage(game::Message(ZubMessageType::OnActivateEnergyBuff, {1}));
    EXPECT_EQ(station.workDuration, 0);
    h.step();
    h.step();
    EXPECT_TRUE(station.isWorkDone);
    EXPECT_EQ(Hands(), (std::vector<int>{31, 0}));
}

// Member × hands: whether the clerk walks, what he ends with, the bubble and the message.
TEST_F(ItemStationTest, MemberByHandContentsTable) {
    enum Member { Topping, Cheese, Kebab, Clean };
    struct Case {
        Member member;
        std::vector<int> hands;
        bool walks;
        std::vector<int> after;
        int bubble;  // -1 none
        int messages;
    };
    // Each row gives the station, the hands before, whether the clerk walks, the hands after, the
    // bubble and the message count. The cheese station pairs its lists by index, 41 with 51 and 42
    // with 52; holding both, it converts 42 and leaves 41. A refusal still sends the item message
    // at the topping, cheese and clean stations, but the kebab station sends none in either case.
    const Case cases[] = {
        {Topping, {21, 0}, true, {22, 0}, -1, 1},
        {Topping, {0, 0}, false, {0, 0}, static_cast<int>(game::BubbleType::MISSING), 1},
        {Cheese, {41, 42}, true, {41, 52}, -1, 1},
        {Cheese, {41, 0}, true, {51, 0}, -1, 1},
        {Cheese, {0, 0}, false, {0, 0}, static_cast<int>(game::BubbleType::FULLHAND), 1},
        {Kebab, {0, 0}, true, {31, 0}, -1, 0},
        {Kebab, {21, 41}, false, {21, 41}, static_cast<int>(game::BubbleType::FULLHAND), 0},
        {Clean, {21, 0}, true, {21, 61}, -1, 1},
        {Clean, {21, 41}, false, {21, 41}, static_cast<int>(game::BubbleType::FULLHAND), 1},
    };
    for (int id : {21, 22, 31, 41, 42, 51, 52, 61}) AddFoodTemplate(id);
    AddMachine(kStationId, 1, {1});
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        // The clerk is shared by the rows, so its hands, place, path and bubbles are reset;
        // otherwise the position and bubble checks would see the row before.
        clerk->ResetState();
        clerk->gameObject().setPosition({0, 0, 0});
        clerk->NavAgent()->resetPath();
        clerk->bubbleHistory.clear();
        // A 0 stands for an empty hand and is not an item to give.
        for (int id : c.hands)
            if (id) GiveClerk(id);
        game::MachineBase* station = nullptr;
        const engine::Vec3 at{3, 0, 0};
        switch (c.member) {
            case Topping: {
                auto& s = MakeStation<game::ToppingMachine>(at);
                s.conditionItemId = 21;
                s.itemId = 22;
                station = &s;
                break;
            }
            case Cheese: {
                auto& s = MakeStation<game::CheeseMachine>(at);
                s.conditionItemId = {41, 42};
                s.itemId = {51, 52};
                station = &s;
                break;
            }
            case Kebab: {
                auto& s = MakeStation<game::KebabMachine>(at);
                s.itemId = 31;
                station = &s;
                break;
            }
            case Clean: {
                auto& s = MakeStation<game::CleanRoom>(at);
                s.itemId = 61;
                station = &s;
                break;
            }
        }
        h.step();  // starts (the cheese station subscribes when it starts)
        station->InitMachine();
        // A new recorder for each row keeps the message count to that row.
        simtest::BusRecorder bus({ZubMessageType::OnGetItemOrder});
        StartLevel();
        Tap(station->gameObject());
        EXPECT_EQ(clerk->PendingCount(), 2);
        ASSERT_TRUE(h.runUntil([&] { return clerk->PendingCount() == 0 && station->isWorkDone; }, 5));
        // The ring can be empty while the last command is only just starting, with the station
        // still marked done from before. The short run lets that work begin, and the second wait
        // sees it through.
        h.runFor(0.1);
        ASSERT_TRUE(h.runUntil([&] { return station->isWorkDone; }, 5));
        // The station stands at x = 3 and the clerk starts at 0, so passing 2.5 means that it
        // walked there.
        EXPECT_EQ(clerk->gameObject().position().x > 2.5f, c.walks);
        EXPECT_EQ(Hands(), c.after);
        if (c.bubble < 0) EXPECT_TRUE(clerk->bubbleHistory.empty());
        else {
            ASSERT_EQ(clerk->bubbleHistory.size(), 1u);
            EXPECT_EQ(static_cast<int>(clerk->bubbleHistory[0].first), c.bubble);
        }
        EXPECT_EQ(bus.count(ZubMessageType::OnGetItemOrder), c.messages);
        // Ends the level and lets a second pass before the next row builds its station under the
        // same id.
        Send(ZubMessageType::OnGameEnd);
        h.engine().destroy(station->gameObject());
        h.runFor(1.0);
    }
}

TEST(RoundClockTest, DialChoiceAndClampedFill) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Clock");
    auto& clock = o.addComponent<game::RoundClockController>();
    for (size_t i = 0; i < 3; ++i) {
        auto& dial = o.createChild("Dial" + std::to_string(i));
        dial.setActive(false);
        clock.clocks[i] = &dial;
        clock.clockFillLayers[i] = &dial.addComponent<engine::ui::Image>();
    }
    struct Case { float fill; bool cooking; int dial; float shown; };
    // Cooking picks dial 0. Otherwise a fill above 0.75 picks dial 2 and anything lower, 0.75
    // included, dial 1. The fill shown is clamped to 0 to 1, so 1.5 shows 1, and -2 and minus
    // infinity show 0.
    const Case cases[] = {{0.8f, false, 2, 0.8f}, {0.75f, false, 1, 0.75f}, {0.5f, false, 1, 0.5f},
                          {0.3f, true, 0, 0.3f},  {1.5f, true, 0, 1.0f},    {-2.0f, false, 1, 0.0f},
                          {-std::numeric_limits<float>::infinity(), true, 0, 0.0f}};
    for (const auto& c : cases) {
        clock.SetFillAmount(c.fill, c.cooking);
        EXPECT_EQ(clock.currentActiveClock, c.dial) << c.fill;
        EXPECT_FLOAT_EQ(clock.FillOf(c.dial), c.shown) << c.fill;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(clock.IsDialVisible(i), i == c.dial) << c.fill << " dial " << i;
    }
    // An int as second argument names the dial itself: as a plain waiting clock 0.4 would have
    // picked dial 1.
    clock.SetFillAmount(0.4f, 2);
    EXPECT_EQ(clock.currentActiveClock, 2);
    clock.HideClock();
    // Hiding drops the current dial at once, but the dial stays visible for another 250 ms. That
    // delay runs on the wall clock, so the test advances it and not the frames.
    EXPECT_EQ(clock.currentActiveClock, -1);
    EXPECT_TRUE(clock.IsDialVisible(2));
    h.advanceWallClock(0.3);
    EXPECT_FALSE(clock.IsDialVisible(2));
    // A dial shown again within the 250 ms stays.
    clock.SetFillAmount(0.2f, true);
    clock.HideClock();
    clock.SetFillAmount(0.3f, true);
    h.advanceWallClock(0.3);
    EXPECT_TRUE(clock.IsDialVisible(0));
    // A work of zero length counts as finished, so the progress is 1 and not the result of 0
    // divided by 0.
    EXPECT_EQ(game::MachineBase::Progress(0, 0), 1.0f);
}

}  // namespace
