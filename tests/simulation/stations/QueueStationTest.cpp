/*
 * Plays the visit of guests to a tea station with a waiting line: they walk up, the head announces
 * its order, the clerk serves and is paid, and the guest moves on to check-in. The station keeps
 * two views of the line, QueueCustomers with game objects and waitingCustomers with guest
 * components, and the tests check that both follow when a guest is served, gives up or is
 * destroyed. Announcements are counted through the orders list that StationWorld fills from the
 * bus. Follow-ups of a sale depend on the wall clock, so some tests move it by hand before running
 * a few steps.
 */
#include <gtest/gtest.h>

#include <utility>

#include "StationWorld.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/storage/Prefs.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/SimplePreCheckInMachine.h"

namespace game {
namespace {

constexpr int kStation = 91801;
constexpr int kReceipt = 91001;
constexpr int kTea = 90201;

// The station needs its own machine row and one for the receipt table, here 1 s and 2 s of work.
// Tea gets an ingredient row for its price but no food template, which is why serving logs the
// expected error in several tests. The head of the line is one unit left of the station, while the
// clerk's work spot is one unit below it.
struct PreCheckInWorld : StationWorld {
    SimplePreCheckInMachine* station = nullptr;
    explicit PreCheckInWorld(int unlock = 1) {
        AddMachine(kStation, unlock, {1.0f});
        AddMachine(kReceipt, 1, {2.0f});
        AddIngredient(kTea, {6, 7});
        station = &AddStation<SimplePreCheckInMachine>("Tea", kStation, {0, 0, 0});
        station->itemId = kTea;
        station->receiptTableId = kReceipt;
        station->queueTarget = &Point("TeaHead", {-1, 0, 0});
    }
    bool Arrived(CustomerController& g) { return g.IsWaiting(); }
    // A guest spawned off the line and taken into it.
    CustomerController& TakeOne() {
        auto& guest = SpawnGuest({-5, 0, 0}, CustomerState::Start);
        station->TakeCustomer(guest);
        return guest;
    }
    // Two guests in line, both at their places, the first announced at the head.
    std::pair<CustomerController*, CustomerController*> TwoInLineTheFirstAnnounced() {
        // The order of the TakeCustomer calls decides the order in line, so the returned pair is
        // head first, follower second.
        auto& first = SpawnGuest({-5, 0, 0}, CustomerState::Start);
        auto& second = SpawnGuest({-6, 0, 0}, CustomerState::Start);
        station->TakeCustomer(first);
        station->TakeCustomer(second);
        // EXPECT is used because the fatal ASSERT macros return without a value and cannot stand
        // in a function that returns a pair. A failure is therefore recorded and the test goes on.
        EXPECT_TRUE(RunUntil([&] { return Arrived(first) && Arrived(second); }));
        EXPECT_TRUE(RunUntil([&] { return orders.size() == 1; }, 2));
        return {&first, &second};
    }
    // The guest walks to the head place and announces there as the second order.
    void ExpectLedToTheHeadAndAnnouncing(CustomerController& guest) {
        // Calls that follow a change at the head need exactly one order recorded before, since the
        // second entry is taken as this guest's announcement. The clock check then shows that the
        // guest has switched to its front clock.
        const engine::Vec3 head = station->queueTarget->position();
        ASSERT_TRUE(RunUntil([&] { return engine::Vec3::distance(guest.gameObject().position(), head) < 0.01f; }, 2));
        ASSERT_TRUE(RunUntil([&] { return orders.size() == 2; }, 2));
        EXPECT_EQ(guest.clock, guest.clockFront);
    }
};

TEST(SimplePreCheckInMachine, HeadAnnouncesThenTheClerkServesAndPays) {
    PreCheckInWorld w;
    w.h.expectError("Cant find food with id: 90201");  // the world has no carried item for it
    w.StartLevel();
    auto& guest = w.TakeOne();
    ASSERT_TRUE(w.RunUntil([&] { return w.Arrived(guest); }));
    EXPECT_EQ(w.station->QueueCustomers().size(), 1u);
    ASSERT_TRUE(w.RunUntil([&] { return !w.orders.empty(); }, 2));
    // The order message carries the wanted ids as its first datum. The cast throws if that datum
    // is not a vector of int.
    auto ids = std::any_cast<std::vector<int>>(w.orders.front().second.at(0));
    EXPECT_EQ(ids, std::vector<int>{kTea});

    w.Tap(*w.station);
    ASSERT_TRUE(w.RunUntil([&] { return guest.preCheckInCompleted == 1; }, 5));
    // The price is 6, the first of the tea's golds {6, 7}, with the tip added on top.
    EXPECT_EQ(w.score->coinGain, 6 + CustomerController::GetTip(0));
    EXPECT_TRUE(w.station->waitingCustomers.empty());
    ASSERT_TRUE(w.RunUntil([&] { return guest.state == CustomerState::PreCheckIn; }, 1));
    // The guest is already in the PreCheckIn state but its removal from the line is a follow-up of
    // the sale. Moving the wall clock by 1.5 s makes it due, and the short run gives it steps to
    // happen in.
    w.h.advanceWallClock(1.5);
    w.Run(0.1);
    EXPECT_TRUE(w.station->QueueCustomers().empty());
    EXPECT_EQ(w.station->totalCustomer, 0);
}

TEST(SimplePreCheckInMachine, GuestRingHoldsTheFiveCommandsOfTheVisit) {
    PreCheckInWorld w;
    w.StartLevel();
    auto& guest = w.SpawnGuest({-5, 0, 0}, CustomerState::Start);
    // The premise of the test: the visit needs five commands and the ring starts with four places,
    // so a command dropped or overwritten would show up as a count below 5.
    ASSERT_EQ(guest.RingSize(), 4);
    w.station->TakeCustomer(guest);
    EXPECT_EQ(guest.PendingCount(), 5);
}

TEST(SimplePreCheckInMachine, GuestOutOfPatienceIsNotServedAndWalksOut) {
    PreCheckInWorld w;
    w.h.expectError("Cant find food with id: 90201");  // the world has no carried item for it
    w.StartLevel();
    auto& guest = w.TakeOne();
    // Windows [2, 7, 4]: patience runs out 13 s after the guest arrives.
    ASSERT_TRUE(w.RunUntil([&] { return w.score->guestOut == 1; }, 20));
    // Remembers the coins so that the late CompleteWork can be shown to pay nothing and to leave
    // the guest unserved.
    const int coins = w.score->coinGain;
    w.station->CompleteWork();  // the magic hat in the 1.34 s after the timeout
    EXPECT_EQ(w.score->coinGain, coins);
    EXPECT_EQ(guest.preCheckInCompleted, 0);
    // The guest object is destroyed at the end of its walk, so the plain reference must not be
    // used to watch for that. The weak handle turns false once the object is gone.
    engine::Weak<engine::GameObject> weak(guest.gameObject());
    ASSERT_TRUE(w.RunUntil([&] { return !weak; }, 10));  // walked out and removed
    EXPECT_TRUE(w.station->QueueCustomers().empty());
    EXPECT_TRUE(w.station->waitingCustomers.empty());
}

TEST(SimplePreCheckInMachine, AGuestGoneFromTheLineLeavesBothListsAndTheNextOneIsLedToTheHeadAndAnnounces) {
    PreCheckInWorld w;
    w.h.expectError("Cant find food with id: 90201");  // the world has no carried item for it
    w.StartLevel();
    auto [first, second] = w.TwoInLineTheFirstAnnounced();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The one-element vectors further down have no such comma.
    ASSERT_EQ(w.station->QueueCustomers(), (std::vector<engine::GameObject*>{&first->gameObject(), &second->gameObject()}));

    // Takes the head away without serving it, so nothing but its disappearance can tell the
    // station to move the line up.
    engine::destroy(first->gameObject());
    w.Run(0.05);
    EXPECT_EQ(w.station->QueueCustomers(), std::vector<engine::GameObject*>{&second->gameObject()});
    EXPECT_EQ(w.station->waitingCustomers, std::vector<CustomerController*>{second});
    // The second guest's agent now answers for the head place, and its own component for the head.
    w.ExpectLedToTheHeadAndAnnouncing(*second);
}

TEST(SimplePreCheckInMachine, AfterTheServedHeadLeavesTheLineTheNextGuestIsLedToTheHeadAndAnnounces) {
    PreCheckInWorld w;
    w.h.expectError("Cant find food with id: 90201");  // the world has no carried item for it
    w.StartLevel();
    auto [first, second] = w.TwoInLineTheFirstAnnounced();

    w.Tap(*w.station);
    // Unlike a destroyed head, the served one lives on as it leaves. The next guest has to become
    // head because the line shrank from 2 to 1, not because an object vanished.
    ASSERT_TRUE(w.RunUntil([&] { return w.station->QueueCustomers().size() == 1; }, 5));
    ASSERT_FALSE(first->isDestroyed());  // still walking on: another guest now stands at the head
    EXPECT_EQ(w.station->QueueCustomers().front(), &second->gameObject());
    w.ExpectLedToTheHeadAndAnnouncing(*second);
}

TEST(SimplePreCheckInMachine, AGuestAtItsPlaceIsSentThereAgainWhenItsPathThePlaceOrTheWalkableAreasChange) {
    PreCheckInWorld w;
    w.h.expectError("Cant find food with id: 90201");  // the world has no carried item for it
    w.StartLevel();
    auto& guest = w.TakeOne();
    ASSERT_TRUE(w.RunUntil([&] { return w.Arrived(guest); }));
    engine::NavAgent& agent = *guest.navAgent;
    ASSERT_TRUE(w.RunUntil([&] { return !w.orders.empty(); }, 2));
    // Runs past the announcement so that the steps below test the lasting upkeep of the place and
    // not the first walk to it.
    w.Run(2 * SimplePreCheckInMachine::kAnnounceWait);  // the upkeep goes on after the announcement
    ASSERT_FALSE(agent.hasPath());
    EXPECT_EQ(agent.destination(), engine::Vec3(-1, 0, 0));  // the head place
    EXPECT_EQ(guest.gameObject().position(), agent.destination());

    // Sends the agent astray while the place stays where it is. One step has to be enough to
    // restore the destination.
    agent.setDestination({5, 5, 0});
    w.h.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-1, 0, 0));

    // Now the place itself moves, and the destination must follow from y 0 to y 2.
    w.station->queueTarget->setPosition({-1, 2, 0});
    w.h.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-1, 2, 0));

    // The place now lies off the walkable area and snaps to its edge.
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-50, -50, 50, 1)});
    // The floor now ends at y 1 and the place lies at y 2, so the destination becomes (-1, 1, 0).
    w.h.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-1, 1, 0));
    // With the floor back to y 50 the destination returns to y 2 although queueTarget was not
    // touched. The station must therefore work from the real place and not from the snapped one.
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-50, -50, 50, 50)});
    w.h.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-1, 2, 0));
    ASSERT_TRUE(w.RunUntil([&] { return guest.gameObject().position() == engine::Vec3(-1, 2, 0); }, 2));
}

TEST(SimplePreCheckInMachine, TapWithoutGuestsDoesNotWalk) {
    PreCheckInWorld w;
    w.StartLevel();
    const auto start = w.clerk->gameObject().position();
    w.Tap(*w.station);
    w.Run(0.5);
    EXPECT_EQ(w.clerk->gameObject().position(), start);
    // The station has to stay idle as well: a tap with no guest starts no work and shows no
    // bubble.
    EXPECT_TRUE(w.station->isWorkDone);
    EXPECT_TRUE(w.clerk->bubbleHistory.empty());
}

TEST(SimplePreCheckInMachine, UnlocksByLevelAndPopsOnce) {
    struct Case { int unlock; int level; bool unlocked; };
    for (Case c : {Case{3, 2, false}, Case{3, 3, true}, Case{3, 4, true}}) {
        SCOPED_TRACE(testing::Message() << "unlock " << c.unlock << ", level " << c.level);
        PreCheckInWorld w(c.unlock);
        w.SetLevel(c.level);
        // InitMachine is called alone because StartLevel would also send OnGameStart, which resets
        // the stored flag before it could be read.
        w.station->InitMachine();
        EXPECT_EQ(w.station->isMachineUnlocked, c.unlocked) << c.level;
        // Child 1 is the "Unlocked" look, which AddStation creates after "Locked".
        EXPECT_EQ(w.station->gameObject().child(1).activeSelf(), c.unlocked);
        // The flag is 1 just on the level that unlocks the station: with unlock 3, level 3 stores
        // 1, while levels 2 and 4 leave 0.
        EXPECT_EQ(engine::Prefs::get().getInt(std::to_string(kStation), 0), c.level == c.unlock ? 1 : 0);
        w.Send(ZubMessageType::OnGameStart);
        EXPECT_EQ(engine::Prefs::get().getInt(std::to_string(kStation), 0), 0);
    }
}

TEST(SimplePreCheckInMachine, LockedStationNeverAnnouncesNorServes) {
    PreCheckInWorld w(5);
    w.StartLevel();
    auto& guest = w.TakeOne();
    ASSERT_TRUE(w.RunUntil([&] { return w.Arrived(guest); }));
    w.Tap(*w.station);
    // Three seconds exceed both the 2 s in which other tests expect an announcement and the 1 s of
    // work, so the silence comes from the lock.
    w.Run(3);
    EXPECT_TRUE(w.orders.empty());
    EXPECT_EQ(guest.preCheckInCompleted, 0);
}

TEST(SimplePreCheckInMachine, LevelEndEmptiesTheLinesAndStopsFollowUps) {
    PreCheckInWorld w;
    w.StartLevel();
    auto& guest = w.TakeOne();
    ASSERT_TRUE(w.RunUntil([&] { return w.Arrived(guest); }));
    // Serves the guest right before the level ends, which leaves the sale's follow-up outstanding.
    // After 2 s of wall clock it must not have put the guest into the factory's queue.
    w.station->CompleteWork();
    w.Send(ZubMessageType::OnGameEnd);
    EXPECT_TRUE(w.station->waitingCustomers.empty());
    EXPECT_TRUE(w.station->QueueCustomers().empty());
    w.h.advanceWallClock(2);
    w.Run(0.1);
    EXPECT_TRUE(w.factory->queueCustomers.empty());
}

TEST(SimplePreCheckInMachine, InactiveStationPassesGuestsToTheDesk) {
    PreCheckInWorld w;
    w.StartLevel();
    w.station->gameObject().setActive(false);
    auto& guest = w.TakeOne();
    // No step runs after TakeCustomer, so the hand-over to the desk has to happen inside that
    // call.
    EXPECT_EQ(guest.state, CustomerState::PreCheckIn);
    EXPECT_TRUE(w.station->waitingCustomers.empty());
}

TEST(SimplePreCheckInMachine, EnergyBuffMakesTheWorkInstant) {
    PreCheckInWorld w;
    w.StartLevel();
    w.station->workDuration = 0;
    auto& guest = w.TakeOne();
    ASSERT_TRUE(w.RunUntil([&] { return w.Arrived(guest); }));
    // With a duration of 0 the service must be complete when Work returns, as no step runs before
    // the checks.
    w.station->Work();
    EXPECT_EQ(guest.preCheckInCompleted, 1);
    EXPECT_TRUE(w.station->isWorkDone);
}

}  // namespace
}  // namespace game
