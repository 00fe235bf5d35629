/*
 * Checks how a kitchen and its two slots turn a raw ingredient into a dish. The fixture links both
 * slots to one kitchen, and StartLevel has to run before play so that the machines read their
 * table rows. Some tests tap a slot and let the clerk walk and work, others call Work or
 * CompleteWork directly to skip the walk. The outcome is read from the food id on the slots, the
 * clerk's hands and command ring, and the kitchen's work state.
 */
#include <gtest/gtest.h>

#include "StationWorld.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/Command.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/stations/Kitchen.h"
#include "simulation/stations/KitchenSlot.h"

namespace game {
namespace {

constexpr int kKitchen = 91201;
constexpr int kRaw = 90201;
constexpr int kBurger = 90202;

// The links run both ways: a slot points to its kitchen, and the kitchen lists its slots.
// conditionItemId is what the clerk must bring, itemId what the slot holds after cooking. The
// machine row gives 2 s of work and has to exist before StartLevel.
struct KitchenWorld : StationWorld {
    Kitchen* kitchen = nullptr;
    KitchenSlot* slots[2] = {};
    explicit KitchenWorld(int unlock = 1) {
        AddMachine(kKitchen, unlock, {2.0f});
        AddFood(kRaw);
        AddFood(kBurger);
        kitchen = &AddStation<Kitchen>("Kitchen", kKitchen, {0, 5, 0});
        for (int i = 0; i < 2; ++i) {
            auto& slot = AddStation<KitchenSlot>("Slot" + std::to_string(i), 0, {static_cast<float>(2 * i), 3, 0});
            slot.kitchen = kitchen;
            slot.itemId = kBurger;
            slot.conditionItemId = kRaw;
            kitchen->kitchenSlots.push_back(&slot);
            slots[i] = &slot;
        }
    }
};

TEST(Kitchen, IngredientPutDownIsCookedAndPickedUp) {
    KitchenWorld w;
    w.StartLevel();
    w.GiveClerk(kRaw);
    w.Tap(*w.slots[0]);
    ASSERT_TRUE(w.RunUntil([&] { return w.slots[0]->CurrentFoodId() == kRaw; }, 5));
    EXPECT_FALSE(w.clerk->HaveItem(kRaw));
    EXPECT_EQ(w.kitchen->ItemId(), kBurger);
    ASSERT_TRUE(w.RunUntil([&] { return w.slots[0]->CurrentFoodId() == kBurger; }, 10));
    EXPECT_EQ(w.slots[1]->CurrentFoodId(), 0);  // the empty slot of the same dish stays empty
    EXPECT_TRUE(w.kitchen->toppingRequests.empty());
    // Waits until the clerk's ring has drained too, so the next tap meets an idle clerk and an
    // idle kitchen.
    ASSERT_TRUE(w.RunUntil([&] { return w.kitchen->isWorkDone && w.clerk->PendingCount() == 0; }, 5));
    w.Tap(*w.slots[0]);
    ASSERT_TRUE(w.RunUntil([&] { return w.clerk->HaveItem(kBurger); }, 5));
    EXPECT_EQ(w.slots[0]->CurrentFoodId(), 0);
}

TEST(Kitchen, FailedSlotVisitsShowTheirBubble) {
    struct Case { int onSlot; int held; int held2; BubbleType bubble; };
    for (Case c : {Case{0, 0, 0, BubbleType::MISSING}, Case{kRaw, 0, 0, BubbleType::WORKING},
                   Case{kBurger, kRaw, kRaw, BubbleType::FULLHAND}}) {
        SCOPED_TRACE(testing::Message() << "slot " << c.onSlot << ", hands " << c.held << "," << c.held2);
        KitchenWorld w;
        w.h.expectError("Cant find food with id: 90201");  // the world has no carried item for it
        w.StartLevel();
        // The raw food is placed without a cooking request, so it is still raw after the 1.1 s run
        // and the last check can compare ids.
        if (c.onSlot == kRaw) w.slots[0]->currentFood = w.foods->SpawnFoodById(kRaw, nullptr);
        if (c.onSlot == kBurger) w.slots[0]->ReplaceFood();
        if (c.held) w.GiveClerk(c.held);
        if (c.held2) w.GiveClerk(c.held2);
        w.slots[0]->Work();
        ASSERT_FALSE(w.clerk->bubbleHistory.empty());
        EXPECT_EQ(w.clerk->bubbleHistory.back().first, c.bubble);
        EXPECT_FALSE(w.slots[0]->isWorkDone);
        w.Run(1.1);
        EXPECT_TRUE(w.slots[0]->isWorkDone);
        EXPECT_EQ(w.slots[0]->CurrentFoodId(), c.onSlot);
    }
}

TEST(Kitchen, CookingIsNeverLostToAFullRing) {
    KitchenWorld w;
    w.StartLevel();
    w.GiveClerk(kRaw);
    // Takes up the whole ring, so the cooking command has to get in without a free slot.
    for (int i = 0; i < w.clerk->RingSize(); ++i) w.clerk->AddCommand(std::make_unique<NullCommand>());
    w.slots[0]->Work();  // puts the ingredient down and asks for the cooking
    int works = 0;
    for (auto& c : w.clerk->commands)
        if (c && c->name == "Work") ++works;
    EXPECT_EQ(works, 1);
    ASSERT_TRUE(w.RunUntil([&] { return w.slots[0]->CurrentFoodId() == kBurger; }, 10));
}

// On an idle kitchen CompleteWork must leave timeRemain at 0. With a request and a started Work it
// finishes the dish: the run lasts 0.2 s against 2 s of cooking, so a burger can only come from
// the early end.
TEST(Kitchen, MagicHatEndsARunningCookingOnly) {
    KitchenWorld w;
    w.StartLevel();
    w.kitchen->CompleteWork();
    EXPECT_EQ(w.kitchen->timeRemain, 0);
    w.kitchen->toppingRequests.push_back(kBurger);
    w.slots[0]->currentFood = w.foods->SpawnFoodById(kRaw, nullptr);
    w.kitchen->Work();
    w.kitchen->CompleteWork();
    w.Run(0.2);
    EXPECT_TRUE(w.kitchen->isWorkDone);
    EXPECT_EQ(w.slots[0]->CurrentFoodId(), kBurger);
}

TEST(Kitchen, SlotFoodIsClearedBetweenLevels) {
    KitchenWorld w;
    w.StartLevel();
    w.slots[0]->ReplaceFood();
    w.Send(ZubMessageType::OnGameEnd);
    EXPECT_EQ(w.slots[0]->CurrentFoodId(), 0);
    w.slots[1]->ReplaceFood();  // left by a level that never sent its end
    w.StartLevel();
    EXPECT_EQ(w.slots[1]->CurrentFoodId(), 0);
}

TEST(Kitchen, LockedKitchenIgnoresTapsAndUnlocksByLevel) {
    KitchenWorld w(4);
    w.StartLevel();
    EXPECT_FALSE(w.kitchen->isMachineUnlocked);
    w.GiveClerk(kRaw);
    w.Tap(*w.slots[0]);
    EXPECT_EQ(w.clerk->PendingCount(), 0);
    // SetLevel just swaps the level row; the lock changes when StartLevel runs InitMachine again.
    w.SetLevel(4);
    w.StartLevel();
    EXPECT_TRUE(w.kitchen->isMachineUnlocked);
    EXPECT_FLOAT_EQ(w.kitchen->workDuration, 2.0f);
}

}  // namespace
}  // namespace game
