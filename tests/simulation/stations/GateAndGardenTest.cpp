/*
 * Checks the two stations that guests meet before ordering: a gate that stays open for a limited
 * time and lets its line through one by one, and a garden that hands out a flower. Tests place
 * guests in the line, then let the clerk do the work through a tap or trigger its completion
 * directly with CompleteWork. Results are read from guest state, the score and the gate's
 * remaining time. Timeouts, locked machines and level changes are covered as well.
 */
#include <gtest/gtest.h>

#include "StationWorld.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/FlowerGarden.h"
#include "simulation/stations/WelcomeGate.h"

namespace game {
namespace {

constexpr int kGate = 91901;
constexpr int kGarden = 92001;
constexpr int kReceipt = 91001;
constexpr int kGift = 90207;

// The gate's 3.0 is the open time that the tests see in timeLeft and timeActiveMax, and the gift's
// 7 is the gain for each guest who passes. The unlock argument sets the level at which the gate
// becomes usable, so passing 3 gives a gate that is locked at first.
struct GateWorld : StationWorld {
    WelcomeGate* gate = nullptr;
    explicit GateWorld(int unlock = 1) {
        AddMachine(kGate, unlock, {1.0f}, {1}, {3.0f});
        AddMachine(kReceipt, 1, {2.0f});
        AddIngredient(kGift, {7});
        gate = &AddStation<WelcomeGate>("Gate", kGate, {0, 0, 0});
        gate->itemId = kGift;
        gate->receiptTableId = kReceipt;
        gate->queueTarget = &Point("GateHead", {-1, 0, 0});
    }
};

TEST(WelcomeGate, ClerkOpensTheGateAndWaitingGuestsPassInTurn) {
    GateWorld w;
    w.h.expectError("Cant find food with id: 90207");  // the world has no carried item for it
    w.StartLevel();
    EXPECT_FALSE(w.gate->IsOpen());
    auto& a = w.SpawnGuest({-6, 0, 0}, CustomerState::Start);
    auto& b = w.SpawnGuest({-7, 0, 0}, CustomerState::Start);
    w.gate->TakeCustomer(a);
    w.gate->TakeCustomer(b);
    ASSERT_TRUE(w.RunUntil([&] { return a.IsWaiting() && b.IsWaiting(); }));
    ASSERT_TRUE(w.RunUntil([&] { return !w.orders.empty(); }, 2));  // closed: the head announces
    w.Tap(*w.gate);
    ASSERT_TRUE(w.RunUntil([&] { return w.gate->IsOpen(); }, 5));
    // A short run, long enough for the head to pass but too short for the second guest to follow,
    // so the two checks below can tell passing in turn from passing together.
    w.Run(0.1);
    EXPECT_EQ(a.preCheckInCompleted, 1);
    EXPECT_EQ(b.preCheckInCompleted, 0);  // waits for the first to leave the line
    EXPECT_EQ(w.score->coinGain, 7);
    w.h.advanceWallClock(1.4);
    ASSERT_TRUE(w.RunUntil([&] { return b.preCheckInCompleted == 1; }, 2));
    EXPECT_EQ(w.score->coinGain, 14);
    EXPECT_EQ(a.state, CustomerState::PreCheckIn);
}

TEST(WelcomeGate, OpensForNobodyAndReopeningRestartsTheFullTime) {
    GateWorld w;
    w.StartLevel();
    w.gate->CompleteWork();  // the magic hat with nobody waiting
    EXPECT_FLOAT_EQ(w.gate->timeLeft, 3.0f);
    // Leaves about 1 s of the 3 s. Reopening must set the time back to 3 and not add to it: with 1
    // + 3 = 4, the gate would still be open after the 3.1 s run at the end.
    w.Run(2);
    w.gate->CompleteWork();
    EXPECT_FLOAT_EQ(w.gate->timeLeft, 3.0f);
    w.Run(3.1);
    EXPECT_FALSE(w.gate->IsOpen());
}

TEST(WelcomeGate, TimedOutHeadDoesNotPass) {
    GateWorld w;
    w.h.expectError("Cant find food with id: 90207");  // the world has no carried item for it
    w.StartLevel();
    auto& a = w.SpawnGuest({-6, 0, 0}, CustomerState::Start);
    w.gate->TakeCustomer(a);
    ASSERT_TRUE(w.RunUntil([&] { return w.score->guestOut == 1; }, 20));
    // This opens the gate although the head has already given up. The half second that follows
    // gives a wrong pass time to show up as a completed check-in or as coins.
    w.gate->CompleteWork();
    w.Run(0.5);
    EXPECT_EQ(a.preCheckInCompleted, 0);
    EXPECT_EQ(w.score->coinGain, 0);
}

TEST(WelcomeGate, LevelStartClosesTheGateAndLockedGateStaysInert) {
    GateWorld w(3);
    // Plants leftover open time so that the zero checked at the end proves that starting a level
    // clears it, not that it was never set.
    w.gate->timeLeft = 2;
    w.StartLevel();
    EXPECT_FALSE(w.gate->isMachineUnlocked);
    w.Tap(*w.gate);
    // A tap on a locked gate must not queue any work for the clerk.
    EXPECT_EQ(w.clerk->PendingCount(), 0);
    w.SetLevel(3);
    w.StartLevel();
    EXPECT_EQ(w.gate->timeLeft, 0);
    EXPECT_FLOAT_EQ(w.gate->timeActiveMax, 3.0f);
}

// Unlike the gate, no priced ingredient is registered here, in line with the serve test expecting
// no coins at the garden.
struct GardenWorld : StationWorld {
    FlowerGarden* garden = nullptr;
    GardenWorld() {
        AddMachine(kGarden, 1, {1.0f});
        AddMachine(kReceipt, 1, {2.0f});
        garden = &AddStation<FlowerGarden>("Garden", kGarden, {0, 0, 0});
        garden->receiptTableId = kReceipt;
        garden->queueTarget = &Point("GardenHead", {1, 0, 0});
    }
};

TEST(FlowerGarden, ServedGuestGetsTheFlowerAndMovesOnToOrder) {
    GardenWorld w;
    w.h.expectError("Cant find food with id: 3600");  // the world has no carried item for it
    w.StartLevel();
    auto& g = w.SpawnGuest({5, 0, 0}, CustomerState::PreOrder);
    w.garden->TakeCustomer(g);
    ASSERT_TRUE(w.RunUntil([&] { return g.IsWaiting(); }));
    w.Tap(*w.garden);
    ASSERT_TRUE(w.RunUntil([&] { return !g.completedOrderIds.empty(); }, 5));
    EXPECT_EQ(g.completedOrderIds, std::vector<int>{3600});
    EXPECT_EQ(w.score->coinGain, 0);  // the flower is paid at check-out
    w.h.advanceWallClock(0.15);
    // The guest becomes Ordering through these two clock advances, with no Run call in between.
    w.h.advanceWallClock(0.15);
    EXPECT_EQ(g.state, CustomerState::Ordering);
}

TEST(FlowerGarden, GuestOutOfPatienceGoesToItsRoomWithoutTheFlower) {
    GardenWorld w;
    w.h.expectError("Cant find food with id: 3600");  // the world has no carried item for it
    w.StartLevel();
    auto& g = w.SpawnGuest({5, 0, 0}, CustomerState::PreOrder);
    w.garden->TakeCustomer(g);
    ASSERT_TRUE(w.RunUntil([&] { return w.score->noServeCount == 1; }, 20));
    // Completing the work after the guest has given up must not record the flower. The guest still
    // moves on to Ordering, the same state a served guest reaches.
    w.garden->CompleteWork();
    EXPECT_TRUE(g.completedOrderIds.empty());
    ASSERT_TRUE(w.RunUntil([&] { return g.state == CustomerState::Ordering; }, 3));
}

TEST(FlowerGarden, LevelEndEmptiesTheLines) {
    GardenWorld w;
    w.StartLevel();
    auto& g = w.SpawnGuest({5, 0, 0}, CustomerState::PreOrder);
    w.garden->TakeCustomer(g);
    // Sent straight after TakeCustomer, with no frames run, so the line must be emptied even while
    // its guest is still on the way.
    w.Send(ZubMessageType::OnGameEnd);
    EXPECT_TRUE(w.garden->waitingCustomers.empty());
    EXPECT_FALSE(w.garden->HasWaitingCustomer(0));
}

}  // namespace
}  // namespace game
