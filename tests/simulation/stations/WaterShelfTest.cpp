/*
 * Drives a water shelf that refills itself and one that is filled by tapping through simulated
 * time, and checks item counts, machine states and the clerk's bubbles. Each test builds a fresh
 * world whose constructor registers the machine and food data before adding the stations, and
 * StartLevel comes before taps or running time. Effects of taps are awaited with RunUntil, while
 * direct Work calls are checked at once.
 */
#include <gtest/gtest.h>

#include "StationWorld.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/stations/TakeAwayMachine.h"
#include "simulation/stations/WaterMachine.h"
#include "simulation/stations/WaterManualMachine.h"

namespace game {
namespace {

constexpr int kShelf = 91601;
constexpr int kTap = 91701;
// The error text expected in the level-end test ends in this id, so the two must change together.
constexpr int kWater = 90201;

// The shelf's one spawn set "Set1" with its slots.
engine::GameObject& SpawnSet(engine::GameObject& shelf, int slots) {
    auto& set = shelf.createChild("Set1");
    for (int i = 0; i < slots; ++i) set.createChild("Slot" + std::to_string(i));
    return set;
}

struct ShelfWorld : StationWorld {
    WaterMachine* shelf = nullptr;
    explicit ShelfWorld(int unlock = 1) {
        // The tests below see the 10 as the refill time in seconds and the 3 as the full count;
        // SpawnSet gets three slots to match.
        AddMachine(kShelf, unlock, {10.0f}, {3});
        AddFood(kWater);
        shelf = &AddStation<WaterMachine>("Shelf", kShelf, {0, 0, 0});
        shelf->itemId = kWater;
        shelf->spawnsPos = {&SpawnSet(shelf->gameObject(), 3)};
    }
};

TEST(WaterMachine, FillsAfterOneRefillTimeAndATakeRestartsTheTimer) {
    ShelfWorld w;
    w.StartLevel();
    EXPECT_EQ(w.shelf->FoodCount(), 0);
    // 9.9 s stops just short of the 10 s refill and 0.2 s more passes it, so the fill falls
    // between the checks without hanging on one exact frame.
    w.Run(9.9);
    EXPECT_EQ(w.shelf->FoodCount(), 0);
    w.Run(0.2);
    EXPECT_EQ(w.shelf->FoodCount(), 3);
    EXPECT_EQ(w.shelf->state, MachineStates::Completed);
    w.Tap(*w.shelf);
    ASSERT_TRUE(w.RunUntil([&] { return w.clerk->HaveItem(kWater); }, 3));
    EXPECT_EQ(w.shelf->FoodCount(), 2);
    EXPECT_EQ(w.shelf->state, MachineStates::Working);
    w.Run(10.1);
    EXPECT_EQ(w.shelf->FoodCount(), 3);  // refilled to full, not 4
}

TEST(WaterMachine, FailedTakesShowTheirBubble) {
    ShelfWorld w;
    w.StartLevel();
    w.shelf->Work();  // empty shelf
    EXPECT_EQ(w.clerk->bubbleHistory.back().first, BubbleType::WORKING);
    w.Run(1.1);
    w.shelf->CompleteWork();  // the magic hat refills at once
    EXPECT_EQ(w.shelf->FoodCount(), 3);
    // Two items fill the clerk's hands, so the next Work on a full shelf is refused for the
    // clerk's sake, not the shelf's.
    w.GiveClerk(kWater);
    w.GiveClerk(kWater);
    w.shelf->Work();
    EXPECT_EQ(w.clerk->bubbleHistory.back().first, BubbleType::FULLHAND);
}

TEST(WaterMachine, LevelStartEmptiesTheShelfAndLockedShelfIsInert) {
    ShelfWorld w(2);
    w.StartLevel();
    EXPECT_FALSE(w.shelf->isMachineUnlocked);
    // Longer than the 10 s refill, so the zero below comes from the lock and not from too short a
    // wait.
    w.Run(11);
    EXPECT_EQ(w.shelf->FoodCount(), 0);
    w.SetLevel(2);
    w.StartLevel();
    w.Run(10.1);
    EXPECT_EQ(w.shelf->FoodCount(), 3);
    // No time runs after this second start, so the drop from 3 to 0 is the start's own doing.
    w.StartLevel();
    EXPECT_EQ(w.shelf->FoodCount(), 0);
}

struct ManualWorld : StationWorld {
    WaterManualMachine* shelf = nullptr;
    TakeAwayMachine* pickup = nullptr;
    explicit ManualWorld(int unlock = 1) {
        AddMachine(kTap, unlock, {2.0f}, {2});
        AddFood(kWater);
        shelf = &AddStation<WaterManualMachine>("Tap", kTap, {0, 0, 0});
        shelf->itemId = kWater;
        shelf->spawnsPos = {&SpawnSet(shelf->gameObject(), 2)};
        pickup = &AddStation<TakeAwayMachine>("Pickup", 0, {3, 0, 0});
        pickup->Link(&shelf->gameObject());
    }
};

TEST(WaterManualMachine, EachFillAddsOneItemAndThePickUpTakesTheLast) {
    ManualWorld w;
    w.StartLevel();
    w.Tap(*w.shelf);
    ASSERT_TRUE(w.RunUntil([&] { return w.shelf->FoodCount() == 1; }, 5));
    w.Tap(*w.shelf);
    ASSERT_TRUE(w.RunUntil([&] { return w.shelf->FoodCount() == 2; }, 5));
    // Awaited apart from the count, which may reach 2 before the work is flagged as done.
    ASSERT_TRUE(w.RunUntil([&] { return w.shelf->isWorkDone; }, 1));
    w.shelf->Work();  // full
    EXPECT_EQ(w.clerk->bubbleHistory.back(), (std::pair{BubbleType::WORKING, kWater}));
    w.Run(0.6);
    EXPECT_TRUE(w.shelf->isWorkDone);
    w.Tap(*w.pickup);
    ASSERT_TRUE(w.RunUntil([&] { return w.clerk->HaveItem(kWater); }, 5));
    EXPECT_EQ(w.shelf->FoodCount(), 1);
}

TEST(WaterManualMachine, LevelEndDropsAFillInProgressAndPickUpOfEmptyShelfShowsMissing) {
    ManualWorld w;
    w.h.expectError("Cant find food with id: 90201");  // the world has no carried item for it
    w.StartLevel();
    w.shelf->Work();
    // Half of the 2 s fill; the 2 s run after the level's end would more than cover the rest if
    // the fill went on.
    w.Run(1);
    w.Send(ZubMessageType::OnGameEnd);
    w.Run(2);
    EXPECT_EQ(w.shelf->FoodCount(), 0);
    w.Send(ZubMessageType::OnGamePlay);
    w.pickup->Work();
    EXPECT_EQ(w.clerk->bubbleHistory.back(), (std::pair{BubbleType::MISSING, kWater}));
}

TEST(WaterManualMachine, PickUpOfALockedShelfIgnoresTaps) {
    ManualWorld w(5);
    w.StartLevel();
    w.Tap(*w.pickup);
    w.Tap(*w.shelf);
    EXPECT_EQ(w.clerk->PendingCount(), 0);
}

}  // namespace
}  // namespace game
