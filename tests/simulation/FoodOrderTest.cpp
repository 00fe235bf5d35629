/*
 * Tests how ids are handed out as orders, how foods are priced and pooled, and how the clerk
 * carries items, speaks, moves and queues commands. The shared fixture supplies the level, the
 * spawners and the clerk. Tests fill in level data, send the bus messages that mark the phases of
 * a level, and step the harness so that frame-driven work can happen. Results are read from public
 * members such as `orderCount`, `foodsPool` and `currentAnim`.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/items/OrderFactory.h"
#include "simulation/SimulationFixture.h"

namespace {

class FoodOrderTest : public simtest::SimulationTest {
protected:
    // Each inner vector is appended as one group, so a second call in the same test would add to
    // the earlier groups, not replace them. The step gives the new component a frame before
    // `OnGameStart` reaches it.
    game::OrderFactory& MakeOrders(std::vector<std::vector<int>> groups, float interval) {
        for (auto& g : groups) level->orders.push_back(game::OrderData{g});
        level->orderInterval = interval;
        auto& orders = h.engine().createObject("Orders").addComponent<game::OrderFactory>();
        h.step();
        Send(game::ZubMessageType::OnGameStart);
        return orders;
    }
    // The id handed out when asked as soon as one is available, and the game time it was given.
    std::pair<int, double> NextWhenReady(game::OrderFactory& orders) {
        // A wait that runs out is recorded as a failure, but the id is still drawn, so the caller
        // then compares whatever came back.
        EXPECT_TRUE(h.runUntil([&] { return orders.CanGetOrder(); }, 30));
        return {orders.GetOrderData(), engine::Time::time()};
    }
};

TEST_F(FoodOrderTest, OrderCycleWaitsAnIntervalAfterEachGroup) {
    // Ids 1 and 2 share a group and come at the same game time. Id 3 follows more than 10 s later,
    // and after another wait the cycle wraps round to 1.
    auto& orders = MakeOrders({{1, 2}, {3}}, 10);
    h.step();
    auto [first, t1] = NextWhenReady(orders);
    auto [second, t2] = NextWhenReady(orders);
    auto [third, t3] = NextWhenReady(orders);
    auto [fourth, t4] = NextWhenReady(orders);
    EXPECT_EQ((std::vector<int>{first, second, third, fourth}), (std::vector<int>{1, 2, 3, 1}));
    EXPECT_NEAR(t2, t1, 1e-9);
    EXPECT_GT(t3 - t2, 10.0);
    // Readiness can only be seen at a frame, so the wait may overshoot the interval, here by less
    // than two frames.
    EXPECT_LT(t3 - t2, 10.0 + 2 * testing_support::EngineHarness::kFrame);
    EXPECT_GT(t4 - t3, 10.0);
    // Counts the ids in the groups, 2 + 1, not the four draws made above.
    EXPECT_EQ(orders.orderCount, 3);
}

TEST_F(FoodOrderTest, NoIdsGiveMinusOne) {
    auto& none = MakeOrders({}, 5);
    EXPECT_EQ(none.GetOrderData(), -1);
    EXPECT_EQ(none.GetOrderData(), -1);
    none.ResetOrderFactory();
    level->orders = {game::OrderData{}, game::OrderData{}};  // groups that hold nothing
    Send(game::ZubMessageType::OnGameStart);
    // The count is of ids, not groups, so two empty groups give 0 and the draw below falls back to
    // -1.
    EXPECT_EQ(none.orderCount, 0);
    EXPECT_EQ(none.GetOrderData(), -1);
}

TEST_F(FoodOrderTest, ResetStartsFromTheFirstOrder) {
    auto& orders = MakeOrders({{7, 8}}, 0);
    h.step();
    EXPECT_EQ(orders.GetOrderData(), 7);
    // One of the two ids is already used, so drawing 7 again, and not 8, shows that the position
    // went back to the start.
    orders.ResetOrderFactory();
    Send(game::ZubMessageType::OnGameStart);
    h.step();
    EXPECT_EQ(orders.GetOrderData(), 7);
    // Still 2 and not 4: starting again after a reset does not add the group's ids a second time.
    EXPECT_EQ(orders.orderCount, 2);
}

TEST_F(FoodOrderTest, ValueIsTheIngredientsCoinsDoubledByTheGoldBooster) {
    AddIngredient(501, {5, 9});
    AddIngredient(502, {7});
    AddFoodTemplate(71, {501, 502});
    AddFoodTemplate(72);
    // 5 + 7: the first entry of each ingredient's list counts, and the 9 of ingredient 501 does
    // not.
    EXPECT_EQ(foods->GetFoodValue(71), 12);
    EXPECT_EQ(foods->GetFoodValue(72), 0);
    EXPECT_EQ(foods->GetFoodValue(99), 0);
    // The booster is switched on after the first reading, and the next call already gives 12 * 2 =
    // 24, so the value is not fixed when the food is set up.
    levels->boosts = {game::BoostType::GoldEarn};
    EXPECT_EQ(foods->GetFoodValue(71), 24);
    EXPECT_EQ(products->GetFoodReward(71), 24);
    EXPECT_EQ(foods->GetFoodType(71), game::FoodType::Food);
    EXPECT_EQ(foods->GetFoodType(99), game::FoodType::None);
}

TEST_F(FoodOrderTest, FoodDisposedTwiceIsPooledOnceAndReused) {
    AddFoodTemplate(81);
    game::Food* food = foods->SpawnFoodById(81, nullptr);
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(foods->SpawnFoodById(404, nullptr), nullptr);
    food->DisposeFood();
    food->DisposeFood();
    // A second entry would let the pool hand the same object to two holders.
    EXPECT_EQ(foods->foodsPool.size(), 1u);
    EXPECT_FALSE(food->gameObject().activeSelf());
    EXPECT_EQ(foods->SpawnFoodById(81, nullptr), food);
    EXPECT_TRUE(food->gameObject().activeSelf());
    // The reuse above emptied the pool, so this spawn has to give a different object.
    EXPECT_NE(foods->SpawnFoodById(81, nullptr), food);
}

TEST_F(FoodOrderTest, ProductDisposeIsAnimatedPooledOnceAndSkippedWhenInactive) {
    AddFoodTemplate(91);
    game::HotelProduct* product = products->SpawnFoodById(91, nullptr);
    ASSERT_NE(product, nullptr);
    product->DisposeFood();
    h.runFor(0.1);
    product->DisposeFood();  // within the 0.2 s: ignored
    // Together with the 0.1 s above this passes the 0.2 s of the first disposal, which puts the
    // product in the pool.
    h.runFor(0.2);
    EXPECT_EQ(products->foodsPool.size(), 1u);
    EXPECT_FALSE(product->gameObject().activeSelf());
    product->DisposeFood();  // inactive: stays where it is
    h.runFor(0.3);
    EXPECT_EQ(products->foodsPool.size(), 1u);
    EXPECT_EQ(products->SpawnFoodById(91, nullptr), product);
    EXPECT_EQ(products->SpawnFoodById(404, nullptr), nullptr);
    EXPECT_TRUE(h.log().contains("Cant find food with id: 404"));
}

// Adds nothing to the fixture but gives the clerk tests a suite name of their own.
class ClerkTest : public simtest::SimulationTest {};

TEST_F(ClerkTest, HandsFillLeftFirstAndRemoveOneAtATime) {
    for (int id : {1, 2}) AddFoodTemplate(id);
    int taken = 0, removed = 0;
    clerk->OnTakeFood.add([&] { ++taken; });
    clerk->OnRemoveFood.add([&] { ++removed; });
    EXPECT_TRUE(clerk->CanHoldItem());
    GiveClerk(1);
    EXPECT_TRUE(clerk->LeftHandFlag());
    GiveClerk(1);
    EXPECT_FALSE(clerk->CanHoldItem());
    EXPECT_EQ(Hands(), (std::vector<int>{1, 1}));
    // Both hands hold item 1, but one call empties one hand, the left: {1, 1} becomes {0, 1}.
    clerk->RemoveItem(1);
    EXPECT_EQ(Hands(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(clerk->LeftHandFlag());
    EXPECT_TRUE(clerk->RightHandFlag());
    GiveClerk(2);
    EXPECT_EQ(Hands(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(clerk->HaveItem(2));
    EXPECT_FALSE(clerk->HaveItem(3));
    // Item 3 is in neither hand, so nothing changes and `OnRemoveFood` stays silent.
    clerk->RemoveItem(3);
    EXPECT_EQ(Hands(), (std::vector<int>{2, 1}));
    clerk->RemoveAllItem();
    EXPECT_EQ(Hands(), (std::vector<int>{0, 0}));
    EXPECT_EQ(taken, 3);
    // One from `RemoveItem(1)` and one for each of the two hands emptied by `RemoveAllItem`.
    EXPECT_EQ(removed, 3);
}

TEST_F(ClerkTest, ThrowItemCountsAndFreesTheHand) {
    AddFoodTemplate(1);
    int thrown = 0;
    clerk->OnThrowFood.add([&](int) { ++thrown; });
    GiveClerk(1);
    // The argument is a hand index, not a food id: 0 is the left hand, which was filled first, and
    // 1 is the right.
    clerk->ThrowItem(1);  // empty hand: nothing
    clerk->ThrowItem(0);
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(Hands(), (std::vector<int>{0, 0}));
    EXPECT_EQ(foods->foodsPool.size(), 1u);
}

TEST_F(ClerkTest, FullHandBubbleSendsOnFullHandUnlessThrowingIsForbidden) {
    simtest::BusRecorder bus({game::ZubMessageType::OnFullHand});
    clerk->ThrowBubble(game::BubbleType::FULLHAND, 0);
    EXPECT_EQ(bus.count(game::ZubMessageType::OnFullHand), 1);
    EXPECT_TRUE(bubble->activeSelf());
    h.advanceWallClock(0.9);
    EXPECT_FALSE(bubble->activeSelf());
    // With condition 1 in the level the bubble still appears, but the message is held back and the
    // count stays at 1.
    level->conditions = {1};
    clerk->ThrowBubble(game::BubbleType::FULLHAND, 0);
    EXPECT_EQ(bus.count(game::ZubMessageType::OnFullHand), 1);
    clerk->ThrowBubble(game::BubbleType::MISSING, 0);  // no item: nothing more shown
    EXPECT_TRUE(bubble->activeSelf());
}

TEST_F(ClerkTest, MissingBubbleShowsThePictureAndPoolsIt) {
    AddFoodTemplate(5);
    clerk->ThrowBubble(game::BubbleType::MISSING, 5);
    ASSERT_EQ(bubble->childCount(), 1u);
    // Two waits are needed: the wall clock ends the bubble, and game time then lets the product
    // finish its animated disposal.
    h.advanceWallClock(0.9);
    h.runFor(0.5);
    EXPECT_EQ(products->foodsPool.size(), 1u);
    EXPECT_FALSE(bubble->activeSelf());
}

TEST_F(ClerkTest, SpeedTable) {
    struct Case { int speedMult; int movementBonus; bool boost; bool buff; float expected; };
    // From a base of 4, a `speedMult` of 10 gives 4 * 1.1 = 4.4, and a bonus of 20 multiplies that
    // by 1.2 to 5.28. With the booster the result is 8.8, twice 4.4 and not twice 5.28. The buff
    // alone doubles 4 to 8. A bonus of -150 would give -2, so the result is held at 0.
    const Case cases[] = {
        {10, 0, false, false, 4.4f}, {10, 20, false, false, 5.28f}, {10, 20, true, false, 8.8f},
        {0, 0, false, true, 8.0f},   {0, -150, false, false, 0.0f},
    };
    for (const auto& c : cases) {
        clerk->originNavSpeed = 4;
        SetHelp(0, c.speedMult);
        SetOutfit(0, c.movementBonus);
        levels->boosts.clear();
        if (c.boost) levels->boosts.push_back(game::BoostType::MoveSpeed);
        buff->SetEnergyBuffActive(c.buff);
        // Has to follow the inputs set above and come before `ComputeSpeed`.
        clerk->InitStat();
        EXPECT_NEAR(clerk->ComputeSpeed(), c.expected, 1e-4) << c.speedMult << " " << c.movementBonus;
    }
    buff->SetEnergyBuffActive(false);
}

TEST_F(ClerkTest, WinLocksAnimationsUntilTheRunHome) {
    // Copied before the clerk is moved away, to be compared with where the run home ends.
    const engine::Vec3 post = clerk->originPosition;
    clerk->gameObject().setPosition({3, 0, 0});
    Send(game::ZubMessageType::OnGameStart);
    Send(game::ZubMessageType::OnGameEnd);
    Send(game::ZubMessageType::OnWinGame);
    clerk->PlayAnimation("Run", false);
    EXPECT_EQ(clerk->currentAnim, "Win");
    Send(game::ZubMessageType::OnGoToHomeScreen);
    EXPECT_EQ(clerk->currentAnim, "Run");
    EXPECT_EQ(clerk->NavAgent()->speed(), 14);
    // Idle marks the arrival; the run speed of 14 must then give way to the normal speed again.
    ASSERT_TRUE(h.runUntil([&] { return clerk->currentAnim == "Idle"; }, 3));
    EXPECT_NEAR(engine::Vec3::distance(clerk->gameObject().position(), post), 0, 0.2);
    EXPECT_EQ(clerk->NavAgent()->speed(), clerk->originNavSpeed);
}

TEST_F(ClerkTest, GreetingIsCutOnlyByRunAndCheckout) {
    auto& animator = clerk->gameObject().addComponent<engine::Animator>();
    animator.addState("Greet", 1.0);
    clerk->characterAnimator = &animator;
    clerk->PlayAnimation("Greet", false);
    clerk->PlayAnimation("Work", false);
    EXPECT_EQ(clerk->currentAnim, "Greet");
    clerk->PlayAnimation("Checkout", true);
    EXPECT_EQ(clerk->currentAnim, "Checkout");
    EXPECT_EQ(clerk->facing, 180);
    // Outlasts the 1.0 s greeting, so a plain "Work" is accepted where it was refused before.
    h.runFor(1.1);
    clerk->PlayAnimation("Work", false);
    EXPECT_EQ(clerk->currentAnim, "Work");
}

TEST_F(ClerkTest, GameEndEmptiesTheRingAndStopsTheClerk) {
    auto& tag = h.engine().createObject("Tag").addComponent<game::CommandIndexTag>();
    clerk->AddCommand(std::make_unique<game::ConditionMoveCommand>(engine::Vec3{9, 0, 0}, [](int) { return true; }, 0, &tag));
    clerk->AddCommand(std::make_unique<game::NullCommand>());
    Send(game::ZubMessageType::OnGameStart);
    clerk->AddCommand(std::make_unique<game::ConditionMoveCommand>(engine::Vec3{9, 0, 0}, [](int) { return true; }, 0, &tag));
    Send(game::ZubMessageType::OnGameEnd);
    EXPECT_EQ(clerk->PendingCount(), 0);
    EXPECT_EQ(clerk->activeCommand, nullptr);
    // A dropped move must also take down its tag, or the mark would stay with no command behind
    // it.
    EXPECT_FALSE(tag.IsShown());
    EXPECT_TRUE(clerk->NavAgent()->isStopped());
    EXPECT_TRUE(clerk->CanAddCommand());
}

}  // namespace
