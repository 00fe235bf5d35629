/*
 * Follows the stock of a souvenir stall from an empty shelf through refill and sale, and what
 * becomes of the guests in its line. The stall and its store know each other, so a tap on the
 * stall can send the clerk on two jobs, serving and restocking, each queued as a move followed by
 * a work command. Guests enter in the AfterOrder state and leave for the desk in PreCheckOut, with
 * or without a souvenir. The list of guests on their way to the desk must not survive a level
 * change.
 */
#include <gtest/gtest.h>

#include "StationWorld.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/SouvenirRefillMachine.h"
#include "simulation/stations/SouvenirStall.h"

namespace game {
namespace {

constexpr int kStall = 92101;
constexpr int kRefill = 92201;
constexpr int kSouvenir = 90209;
constexpr int kBox = 90210;

// The count list {2, 3} gives a stock limit of 2 on the default level, and the shelf has two
// children to match. The store's work time is 0, so a refill costs the clerk just the walk. kBox
// has a food template because the clerk carries it; kSouvenir has none, hence the expected error
// when it is sold.
struct StallWorld : StationWorld {
    SouvenirStall* stall = nullptr;
    SouvenirRefillMachine* refill = nullptr;
    explicit StallWorld(int unlock = 1) {
        AddMachine(kStall, unlock, {1.0f}, {2, 3});
        AddMachine(kRefill, 1, {0.0f});
        AddFood(kBox);
        stall = &AddStation<SouvenirStall>("Stall", kStall, {0, 0, 0});
        stall->itemId = kSouvenir;
        stall->queueTarget = &Point("StallHead", {-1, 0, 0});
        auto& shelf = stall->gameObject().createChild("Items");
        for (int i = 0; i < 2; ++i) shelf.createChild("Souvenir" + std::to_string(i));
        stall->items = &shelf;
        refill = &AddStation<SouvenirRefillMachine>("Store", kRefill, {5, 5, 0});
        refill->itemId = kBox;
        refill->refillMachine = &stall->gameObject();
        stall->refiller = refill;
    }
    // Returns once the guest waits at its place, so a following tap or CompleteWork finds someone
    // to serve.
    CustomerController& Arrive(engine::Vec3 at = {-5, 0, 0}) {
        auto& g = SpawnGuest(at, CustomerState::AfterOrder);
        stall->TakeCustomer(g);
        EXPECT_TRUE(RunUntil([&] { return g.IsWaiting(); }));
        return g;
    }
};

TEST(SouvenirStall, StartsEmptyAndServesOnlyAfterARefill) {
    StallWorld w;
    w.h.expectError("Cant find food with id: 90209");
    w.StartLevel();
    EXPECT_EQ(w.stall->itemLeft, 0);
    EXPECT_EQ(w.stall->itemMax, 2);
    EXPECT_EQ(w.stall->ShownItems(), 0);
    auto& guest = w.Arrive();
    w.Tap(*w.stall);  // no stock and no refill item: nothing happens
    w.Run(2);
    EXPECT_TRUE(guest.completedOrderIds.empty());

    w.GiveClerk(kBox);
    w.Tap(*w.stall);  // the stall work ends at once, the refill trip restocks
    ASSERT_TRUE(w.RunUntil([&] { return w.stall->itemLeft == 2; }, 5));
    EXPECT_EQ(w.stall->ShownItems(), 2);
    EXPECT_FALSE(w.clerk->HaveItem(kBox));

    w.Tap(*w.stall);
    ASSERT_TRUE(w.RunUntil([&] { return !guest.completedOrderIds.empty(); }, 5));
    EXPECT_EQ(guest.completedOrderIds, std::vector<int>{kSouvenir});
    EXPECT_EQ(w.stall->itemLeft, 1);
    EXPECT_EQ(w.stall->ShownItems(), 1);
    // Passes the sale's follow-up, which is due after 1333 ms, and the short run then carries it
    // out.
    w.h.advanceWallClock(1.4);
    w.Run(0.1);
    EXPECT_EQ(guest.state, CustomerState::PreCheckOut);
    EXPECT_TRUE(w.stall->pendingCheckOutCustomers.empty());  // handed to the desk
    EXPECT_TRUE(w.stall->QueueCustomers().empty());
}

TEST(SouvenirStall, RefillSetsTheStockWithoutAccumulating) {
    StallWorld w;
    w.StartLevel();
    w.stall->Refill(0);
    // The second call has to leave 2 and not 4: a refill fills up to the limit.
    w.stall->Refill(0);
    EXPECT_EQ(w.stall->itemLeft, 2);
}

TEST(SouvenirStall, GuestOutOfPatienceGoesOnWithoutASouvenir) {
    StallWorld w;
    w.h.expectError("Cant find food with id: 90209");
    w.StartLevel();
    w.stall->Refill(0);
    auto& guest = w.Arrive();
    // The desk windows without a desk entry: [0, 10, 8].
    ASSERT_TRUE(w.RunUntil([&] { return w.score->noServeCount == 1; }, 30));
    // The stock is 2 here, so it is the guest's timeout and not an empty shelf that must prevent
    // the sale.
    w.stall->CompleteWork();  // not served in the 1.34 s after the timeout
    EXPECT_TRUE(guest.completedOrderIds.empty());
    EXPECT_EQ(w.stall->itemLeft, 2);
    ASSERT_TRUE(w.RunUntil([&] { return guest.state == CustomerState::PreCheckOut; }, 3));
}

TEST(SouvenirStall, PendingGuestsAreNotCarriedIntoTheNextLevel) {
    StallWorld w;
    w.StartLevel();
    w.stall->Refill(0);
    auto& guest = w.Arrive();
    w.stall->CompleteWork();
    w.Send(ZubMessageType::OnGameEnd);  // the sale's 1333 ms follow-up comes after the end
    for (int i = 0; i < 90; ++i) w.h.step();
    EXPECT_TRUE(w.stall->pendingCheckOutCustomers.empty());
    auto& late = w.SpawnGuest({-5, 5, 0}, CustomerState::PreCheckOut);
    // Plants a pending guest by hand, as a level without an OnGameEnd message would leave it.
    // StartLevel alone has to clear the list.
    w.stall->pendingCheckOutCustomers.emplace_back(late);
    w.StartLevel();
    EXPECT_TRUE(w.stall->pendingCheckOutCustomers.empty());
    static_cast<void>(guest);
}

TEST(SouvenirStall, TapQueuesTheRefillTripAsAWholePair) {
    StallWorld w;
    w.StartLevel();
    w.stall->Refill(0);
    w.Arrive();
    w.GiveClerk(kBox);
    // One slot taken: the stall pair fits, the refill pair does not and is not half-queued.
    w.clerk->AddCommand(std::make_unique<NullCommand>());
    w.Tap(*w.stall);
    // One filler plus whole pairs gives an odd count, such as 1 + 2 = 3. A refill move queued
    // without its work would make it 4.
    EXPECT_EQ(w.clerk->PendingCount() % 2, 1);
    for (int i = 0; i < w.clerk->RingSize(); ++i) {
        auto& slot = w.clerk->commands[static_cast<size_t>(i)];
        if (slot && slot->name == "ConditionMove") {
            // The index wraps around, so a pair that starts in the last place of the ring is
            // matched with the work command in place 0.
            auto& next = w.clerk->commands[static_cast<size_t>((i + 1) % w.clerk->RingSize())];
            ASSERT_TRUE(next);
            EXPECT_EQ(next->name, "Work");
        }
    }
}

TEST(SouvenirStall, MagicHatServesEvenWithoutStock) {
    StallWorld w;
    w.StartLevel();
    auto& guest = w.Arrive();
    w.stall->CompleteWork();
    EXPECT_EQ(guest.completedOrderIds, std::vector<int>{kSouvenir});
    // CompleteWork sells without looking at the stock, so the count goes from 0 to -1.
    EXPECT_EQ(w.stall->itemLeft, -1);
}

TEST(SouvenirStall, InactiveStallSendsGuestsToTheDesk) {
    StallWorld w;
    w.StartLevel();
    w.stall->gameObject().setActive(false);
    auto& guest = w.SpawnGuest({-5, 0, 0}, CustomerState::AfterOrder);
    w.stall->TakeCustomer(guest);
    EXPECT_EQ(guest.state, CustomerState::PreCheckOut);
}

TEST(SouvenirStall, LockedStallIgnoresTaps) {
    StallWorld w(10);
    w.StartLevel();
    EXPECT_FALSE(w.stall->isMachineUnlocked);
    w.Arrive();
    // With stock and a waiting guest in place, the lock is the one thing left that can hold the
    // tap back.
    w.stall->itemLeft = 2;
    w.Tap(*w.stall);
    EXPECT_EQ(w.clerk->PendingCount(), 0);
}

}  // namespace
}  // namespace game
