/*
 * Plays a short hotel level to check how services fill the energy bar and how the buff then runs.
 * BuffScene sets the number of passed levels and the level data before it enters the play state,
 * and checkInAndServe performs two services through taps on the scene. The tests then read the
 * controller's state and the messages recorded on the bus. The first follows a buff through a
 * pause to its end; the second plays the same services with too few levels passed.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "screens/LevelSceneBoot.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/stations/RestRoom.h"

namespace {

using game::EnergyBuffController;
using game::ZubMessageType;
using screens_test::LevelSceneBoot;
namespace st = game::screens;

// Level 31 of hotel 1: one guest of one order now, a second one far later; S = 3 + 3, so 2 steps.
constexpr const char* kLevel31 = R"({"objectiveId":0,"chapter":1,"id":31,"limitTime":300,"objective":1000,
  "maxQueueCount":4,"customers":[{"appearDelay":0.5,"roomId":10101,"totalOrder":1},
                                 {"appearDelay":1000,"roomId":10101,"totalOrder":1}],
  "orderInterval":0,"orders":[{"orderIds":[10201]},{"orderIds":[10201]}]})";

// Keeps the first argument of each buff message, in the order sent: 1 when the buff starts and 0
// when it ends, so one full buff reads {1, 0}.
std::vector<int> buffMessages(const LevelSceneBoot& s) {
    std::vector<int> out;
    for (const auto& m : s.busLog.messages)
        if (m.type == ZubMessageType::OnActivateEnergyBuff) out.push_back(m.at<int>(0));
    return out;
}

// Counts the flying props still alive among the scene's root objects, skipping those already
// destroyed but still listed.
int props(LevelSceneBoot& s) {
    int n = 0;
    auto& scene = *s.h.engine().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (scene.root(i).name() == EnergyBuffController::kPropName && !scene.root(i).isDestroyed()) ++n;
    return n;
}

struct BuffScene : LevelSceneBoot {
    game::CustomerController* guest = nullptr;
    game::RestRoom* room = nullptr;

    explicit BuffScene(int passedLevels) {
        auto& levels = game::LevelDataController::Instance();
        levels.maxLevels = {40};
        // Progress and level data must be in place before switchState, as the passed levels decide
        // whether the bar is bound. The count is captured by value because the source outlives
        // this constructor's parameter.
        levels.SetProgressSource([passedLevels] { return game::LevelDataController::Progress{passedLevels}; });
        setLevel(kLevel31);
        main().switchState(st::PlayState);
        for (auto* r : h.engine().findObjectsOfType<game::RestRoom>()) room = r;
    }
    // The desk's check-in and the room's order: one service each.
    void checkInAndServe() {
        // A failed ASSERT leaves this method but not the test that called it, so callers must
        // check HasFatalFailure before going on.
        ASSERT_TRUE(h.runUntil([&] { return !factory().waitingCustomers.empty(); }, 10));
        guest = factory().waitingCustomers.front();
        tap("CheckInDesk");
        // The room is tapped only once it is highlighted, which follows the check-in at the desk.
        ASSERT_TRUE(h.runUntil([&] { return factory().IsShowingRoomFocusEffect(); }, 4));
        tap("Room");
        h.runFor(0.6);  // the step's flight
        ASSERT_TRUE(h.runUntil([&] { return room->currentActiveOrder == 10201; }, 10));
        tap("Fridge");
        auto* clerk = h.engine().findObjectOfType<game::AssistantCharacter>();
        // The clerk has to hold the item before the room is tapped again, or there would be
        // nothing to deliver.
        ASSERT_TRUE(h.runUntil([&] { return clerk->HaveItem(10201); }, 10));
        tap("Room");
    }
};

TEST(EnergyBuffInPlay, ServicesFillTheBarAndTheBuffRunsTenGameSeconds) {
    BuffScene s(30);
    auto& buff = EnergyBuffController::Instance();
    ASSERT_TRUE(buff.IsBound());
    s.h.runFor(0.2);
    // The two steps match the two services below, so the bar is full right after the order is
    // delivered.
    EXPECT_EQ(buff.maxEnergyBuff, 2);
    EXPECT_EQ(buff.currentEnergyBuff, 0);
    EXPECT_FLOAT_EQ(buff.FillWidth(), 0);
    EXPECT_TRUE(buff.BarShown());

    s.checkInAndServe();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(s.h.runUntil([] { return EnergyBuffController::IsEnergyBuffActive(); }, 3));
    double started = engine::Time::time();
    EXPECT_EQ(buff.currentEnergyBuff, 2);
    EXPECT_FLOAT_EQ(EnergyBuffController::EnergyBuff(), 0);
    EXPECT_TRUE(buff.HighlightShown());
    EXPECT_EQ(buffMessages(s), std::vector<int>{1});

    // A pause holds the buff: its 10 s are game time.
    s.h.runFor(4);
    EXPECT_TRUE(s.press(s.main(), st::PlayState, "PauseButton"));
    // 4 seconds of play and 6 of pause add up to the buff's full 10, yet it must still be active:
    // about 6 seconds of game time remain.
    s.h.runFor(6);
    EXPECT_TRUE(EnergyBuffController::IsEnergyBuffActive());
    EXPECT_FALSE(buff.BarShown());  // the bar shows only with the in-level screen
    EXPECT_TRUE(s.press(s.main(), st::PauseState, "ContinueButton"));
    ASSERT_TRUE(s.h.runUntil([&] { return s.inMain(st::PlayState); }, 0.5));

    // The check-out during the buff sends no step.
    ASSERT_TRUE(s.h.runUntil([&] { return s.guest->state == game::CustomerState::PreCheckOut && s.guest->IsWaiting(); }, 5));
    s.tap("CheckOutDesk");
    s.h.step();
    EXPECT_EQ(props(s), 0);
    // The energy stays at 2 while the buff runs; it drops to 0 when the buff ends.
    EXPECT_EQ(buff.currentEnergyBuff, 2);

    ASSERT_TRUE(s.h.runUntil([] { return !EnergyBuffController::IsEnergyBuffActive(); }, 12));
    // Measured in game time, so the pause does not lengthen the result.
    EXPECT_NEAR(engine::Time::time() - started, EnergyBuffController::kBuffSeconds, 0.05);
    EXPECT_FLOAT_EQ(EnergyBuffController::EnergyBuff(), 1);
    EXPECT_EQ(buff.currentEnergyBuff, 0);
    EXPECT_FLOAT_EQ(buff.FillWidth(), 0);
    EXPECT_FALSE(buff.HighlightShown());
    EXPECT_EQ(buffMessages(s), (std::vector<int>{1, 0}));
}

TEST(EnergyBuffInPlay, TwentyFourLevelsPassedOrFewerHaveNoBar) {
    BuffScene s(24);
    auto& buff = EnergyBuffController::Instance();
    EXPECT_FALSE(buff.IsBound());
    s.checkInAndServe();
    if (HasFatalFailure()) return;
    // Leaves time for a step to arrive before checking that none was counted.
    s.h.runFor(1);
    EXPECT_EQ(buff.currentEnergyBuff, 0);
    EXPECT_FALSE(buff.BarShown());
    EXPECT_FLOAT_EQ(EnergyBuffController::EnergyBuff(), 1);
    EXPECT_TRUE(buffMessages(s).empty());
}

}  // namespace
