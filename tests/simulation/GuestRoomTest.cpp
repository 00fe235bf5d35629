/*
 * Follows a guest through its stay in a room: being seated, asking for orders, getting them in
 * time or not, and leaving a dirty room that the clerk must clean. A guest is first run up to the
 * desk, then the room focus is switched on and the room tapped, after which the room starts asking
 * for orders by itself. Serving is done either by calling the room's Work with the item in the
 * clerk's hands or by a tap that queues the clerk. Outcomes are read from the score, the message
 * bus, the clerk's bubbles and the room's state. The last tests destroy guests and rooms to check
 * the reference a room holds to its guest.
 */
#include <gtest/gtest.h>

#include "data/tables/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"
#include "support/EngineHarness.h"
#include "support/game/LevelFixture.h"

namespace {

using fixtures::LevelFixture;
using game::CustomerController;
using game::CustomerState;
using game::RoomState;
using game::ZubMessageType;

// 10201 is a drink worth 12, 10202 a food worth 8; 10205 is the cleaning kit.
constexpr int kDrink = 10201;
constexpr int kFood = 10202;
constexpr int kCleanKit = 10205;

std::string guest(int totalOrder, int roomId = 10101, float delay = 0.5f) {
    return R"({"appearDelay":)" + std::to_string(delay) + R"(,"roomId":)" + std::to_string(roomId) +
           R"(,"follow":0,"totalOrder":)" + std::to_string(totalOrder) + "}";
}

// Counts mission progress messages for one mission id. The const_cast lets callers pass the
// fixture by const reference; the loop only reads the messages.
size_t missions(const LevelFixture& f, int id) {
    size_t n = 0;
    for (const auto& m : const_cast<LevelFixture&>(f).bus().messages)
        if (m.type == ZubMessageType::OnProgressingMission && m.at<int>(0) == id) ++n;
    return n;
}

// A level whose first guest is seated in the room; the room's windows are [10, 7, 4].
class GuestRoom : public ::testing::Test {
protected:
    // The harness must be declared before the fixture: members are built in this order and
    // destroyed in reverse, so the fixture always has a live engine under it.
    testing_support::EngineHarness h;
    LevelFixture f{h};

    // Returns once the guest sits in the room and its first order has been asked, so the order's
    // wait has just begun. Tests that need an earlier moment, or a guest without orders, repeat
    // these steps themselves.
    CustomerController& seatFirstGuest(const std::string& levelJson) {
        f.start(levelJson);
        EXPECT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
        CustomerController& g = *f.factory().waitingCustomers.front();
        f.factory().SetRoomFocusEffect(true, true);
        f.tap("Room");
        // The active order is -1 until one is asked, so a positive value is the id of the item
        // wanted.
        EXPECT_TRUE(f.runUntil([&] { return room().currentActiveOrder > 0; }, 10));
        return g;
    }
    game::RestRoom& room() { return f.room(10101); }
    void giveClerk(int id) {
        game::Food* food = game::FoodFactory::Instance().SpawnFoodById(id, nullptr);
        // A failed ASSERT leaves only this helper; the calling test carries on with empty hands.
        ASSERT_NE(food, nullptr);
        f.clerk().TakeItem(*food);
    }
    // The clerk's work at the room (what its work command does on arrival) once the order has waited this long.
    void serveAt(double elapsed) {
        // Calling Work directly leaves out the clerk's walk, so the order is served on the first
        // frame at or after the wanted time.
        ASSERT_TRUE(f.runUntil([&] { return room().timeWaitEslapse >= elapsed; }, 30));
        room().Work();
    }
};

// One row of the order table: when the order is served and what it must bring. The tip and likes
// are what the order alone adds, without those from the desk.
struct ServeCase {
    double servedAt;  // seconds since the order was asked; < 0: never served
    int tip;
    int likes;
    size_t redReports;
    bool happyAfter;
};

TEST_F(GuestRoom, AnOrderPaysByTheWindowItWasServedIn) {
    // With windows of 10, 7 and 4 s the green part ends at 10, the yellow at 17 and the red at 21.
    // So 4 s pays 10 and a like, exactly 10 s still counts as green, 12 s pays 5, and 18 s pays
    // nothing and sends a red report. The -1 row is never served and runs out.
    const ServeCase cases[] = {
        {4, 10, 1, 0, true}, {10, 10, 1, 0, true}, {12, 5, 0, 0, false}, {18, 0, 0, 1, false}, {-1, 0, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.servedAt);
        // Every row gets its own harness and level, so the absolute counts checked below do not
        // add up across rows.
        testing_support::EngineHarness harness;
        LevelFixture fx(harness);
        fx.start(LevelFixture::Level(6, guest(1), R"({"orderIds":[10202]})"));
        ASSERT_TRUE(fx.runUntil([&] { return !fx.factory().waitingCustomers.empty(); }, 10));
        CustomerController& g = *fx.factory().waitingCustomers.front();
        fx.factory().SetRoomFocusEffect(true, true);
        fx.tap("Room");
        auto& r = fx.room(10101);
        ASSERT_TRUE(fx.runUntil([&] { return r.currentActiveOrder == kFood; }, 10));
        EXPECT_EQ(r.OrderWindows().times, (std::array<float, 3>{10, 7, 4}));
        // The baselines are taken after check-in because the desk wait has already paid its own
        // tip and like by then.
        const double askedAt = engine::Time::time();
        const int coins = fx.score().coinGain, likes = fx.score().likeGain;
        const size_t completes = fx.bus().count(ZubMessageType::OnCompleteOrder);
        game::Food* food = game::FoodFactory::Instance().SpawnFoodById(kFood, nullptr);
        fx.clerk().TakeItem(*food);
        if (c.servedAt >= 0) {
            // Frames do not land exactly on a window's edge. The test runs to half a second before
            // it and then sets the timer by hand: for the 10 s row it stops at about 9.5 and
            // writes 10.
            ASSERT_TRUE(fx.runUntil([&] { return r.timeWaitEslapse >= c.servedAt - 0.5; }, 30));
            r.timeWaitEslapse = static_cast<float>(c.servedAt);  // exactly on the edge where one is asked
            r.Work();
            EXPECT_TRUE(r.isWorkDone);
            EXPECT_FALSE(fx.clerk().HaveItem(kFood));
            EXPECT_EQ(g.completedOrderIds, std::vector<int>{kFood});
            EXPECT_EQ(missions(fx, 12), 1u);
            EXPECT_EQ(missions(fx, 13), 0u);
            EXPECT_EQ(fx.bus().count(ZubMessageType::OnCompleteOrder), completes + 1);
            EXPECT_EQ(fx.score().noServeCount, 0);
        } else {
            ASSERT_TRUE(fx.runUntil([&] { return fx.score().noServeCount == 1; }, 30));
            // The full wait is the sum of the windows, 10 + 7 + 4 = 21 s; the tolerance covers the
            // frames on which the start and the end are noticed.
            EXPECT_NEAR(engine::Time::time() - askedAt, 21.0, 0.05);
            EXPECT_TRUE(g.completedOrderIds.empty());
            // An order that runs out takes nothing from the clerk, so the item is still in hand.
            EXPECT_TRUE(fx.clerk().HaveItem(kFood));
        }
        EXPECT_EQ(fx.score().coinGain - coins, c.tip);
        EXPECT_EQ(fx.score().likeGain - likes, c.likes);
        EXPECT_EQ(missions(fx, 6), c.redReports);
        // The room turns dirty when the guest gets up. Checking again here shows that the mood is
        // settled by the order and that leaving does not count the order a second time.
        ASSERT_TRUE(fx.runUntil([&] { return r.state == RoomState::Dirt; }, 30));
        EXPECT_EQ(g.isHappy, c.happyAfter);
        EXPECT_EQ(fx.score().noServeCount, c.servedAt >= 0 ? 0 : 1);
    }
}

TEST_F(GuestRoom, ServingAfterTheOrderRanOutFailsEvenWithTheItemInHand) {
    CustomerController& g = seatFirstGuest(LevelFixture::Level(6, guest(1), R"({"orderIds":[10202]})"));
    giveClerk(kFood);
    // Just past the 21 s of the three windows, before the next thing can happen in the room.
    ASSERT_TRUE(f.runUntil([&] { return room().timeWaitEslapse > 21; }, 30));
    room().Work();
    EXPECT_FALSE(room().isWorkDone);
    ASSERT_FALSE(f.clerk().bubbleHistory.empty());
    // The bubble names the item as missing although the clerk is holding it, because the order
    // itself is no longer open.
    EXPECT_EQ(f.clerk().bubbleHistory.back(), std::make_pair(game::BubbleType::MISSING, kFood));
    EXPECT_TRUE(f.clerk().HaveItem(kFood));
    EXPECT_TRUE(g.completedOrderIds.empty());
}

TEST_F(GuestRoom, ATapBeforeTheFirstOrderIsAskedQueuesNothing) {
    f.start(LevelFixture::Level(6, guest(1), R"({"orderIds":[10202]})"));
    ASSERT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
    f.factory().SetRoomFocusEffect(true, true);
    // The first tap seats the guest. No frame runs before the checks, so the room is occupied
    // while its active order is still -1.
    f.tap("Room");
    ASSERT_EQ(room().state, RoomState::Occupied);
    ASSERT_EQ(room().currentActiveOrder, -1);
    giveClerk(kFood);
    f.tap("Room");
    // The second tap must not leave a command behind, even though the clerk already holds the item
    // the guest will ask for.
    EXPECT_FALSE(f.clerk().CanPopCommand());
}

struct OwnRoomCase {
    int guestRoomId;
    int servedGain;
    size_t ownRoomReports;
};

TEST_F(GuestRoom, OnlyTheGuestsOwnRoomCountsAsServedAndReportsMissionFour) {
    // The level's room is 10101. A guest meant for 10199 is still seated there, but adds nothing
    // to the served count and sends no report for mission 4.
    const OwnRoomCase cases[] = {{10101, 1, 1}, {10199, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guestRoomId);
        testing_support::EngineHarness harness;
        LevelFixture fx(harness);
        fx.start(LevelFixture::Level(6, guest(1, c.guestRoomId), R"({"orderIds":[10202]})"));
        ASSERT_TRUE(fx.runUntil([&] { return !fx.factory().waitingCustomers.empty(); }, 10));
        CustomerController& g = *fx.factory().waitingCustomers.front();
        fx.factory().SetRoomFocusEffect(true, true);
        fx.tap("Room");
        // Any free room is accepted; only the own one counts.
        EXPECT_EQ(fx.room(10101).state, RoomState::Occupied);
        EXPECT_EQ(fx.room(10101).currentCustomer.get(), &g);
        EXPECT_EQ(fx.score().servedGain, c.servedGain);
        EXPECT_EQ(missions(fx, 4), c.ownRoomReports);
        EXPECT_EQ(fx.bus().count(ZubMessageType::OnCustomerCheckin), 1u);
        ASSERT_TRUE(fx.runUntil([&] { return g.state == CustomerState::Ordering; }, 1));
    }
}

TEST_F(GuestRoom, ATimedOutOrderCountsOnceAndTheGuestGoesOnToItsNextOrder) {
    CustomerController& g = seatFirstGuest(LevelFixture::Level(6, guest(2), R"({"orderIds":[10202]})"));
    // The order index counts from 0, so the second order is index 1.
    ASSERT_EQ(room().currentOrderIndex, 0);
    // The first order is left alone for its whole 21 s; the guest turns mad but keeps its seat.
    ASSERT_TRUE(f.runUntil([&] { return f.score().noServeCount == 1; }, 30));
    EXPECT_EQ(g.currentAnim, CustomerController::MAD);
    EXPECT_EQ(room().state, RoomState::Occupied);
    // The second order is asked; the first is not counted again.
    ASSERT_TRUE(f.runUntil([&] { return room().currentOrderIndex == 1 && room().currentActiveOrder == kFood; }, 5));
    EXPECT_EQ(f.score().noServeCount, 1);
    // The record holds one flag for each order, in the order asked, and a flag turns true only
    // when that order is served. Here it goes from false, false to false, true.
    EXPECT_EQ(room().ordersRecord, (std::vector<bool>{false, false}));
    giveClerk(kFood);
    serveAt(1);
    EXPECT_EQ(room().ordersRecord, (std::vector<bool>{false, true}));
    ASSERT_TRUE(f.runUntil([&] { return g.state == CustomerState::PreCheckOut; }, 10));
    EXPECT_EQ(room().state, RoomState::Dirt);
    EXPECT_EQ(f.score().noServeCount, 1);
    EXPECT_FALSE(g.isHappy);  // one of its waits ran out
    // Both orders ask for the same item, since the level offers just one; a single entry shows
    // that the lost order was not added.
    EXPECT_EQ(g.completedOrderIds, std::vector<int>{kFood});
}

// The guest's delay of 100 s keeps it away for the whole test, so the room can be made dirty by
// hand with nobody in line.
TEST_F(GuestRoom, CleaningTakesTheCleaningStationsTimeWithTheKitInHand) {
    f.start(LevelFixture::Level(6, guest(1, 10101, 100), R"({"orderIds":[10202]})"));
    f.step();
    room().MakeRoomDirty();
    giveClerk(kCleanKit);
    room().Work();
    EXPECT_FALSE(room().isWorkDone);
    // The kit is used up when the cleaning starts, not when it ends.
    EXPECT_FALSE(f.clerk().HaveItem(kCleanKit));
    EXPECT_EQ(f.clerk().currentAnim, game::AssistantCharacter::WORK);
    // Cleaning takes 3 s: at 2.95 s the room is still dirty, at 3.05 s it is idle and the trash is
    // hidden.
    f.runFor(2.95);
    EXPECT_EQ(room().state, RoomState::Dirt);
    EXPECT_FALSE(room().isWorkDone);
    f.runFor(0.1);
    EXPECT_EQ(room().state, RoomState::Idle);
    EXPECT_TRUE(room().isWorkDone);
    EXPECT_FALSE(room().trash->activeSelf());
    EXPECT_TRUE(f.clerk().bubbleHistory.empty());
}

TEST_F(GuestRoom, CleaningWithoutTheKitShowsTheMissingBubbleForHalfASecond) {
    f.start(LevelFixture::Level(6, guest(1, 10101, 100), R"({"orderIds":[10202]})"));
    f.step();
    room().MakeRoomDirty();
    room().Work();
    ASSERT_EQ(f.clerk().bubbleHistory.size(), 1u);
    EXPECT_EQ(f.clerk().bubbleHistory.back(), std::make_pair(game::BubbleType::MISSING, kCleanKit));
    EXPECT_EQ(f.clerk().currentAnim, game::AssistantCharacter::FAIL);
    // The half second is bracketed at 0.45 and 0.55 s.
    f.runFor(0.45);
    EXPECT_FALSE(room().isWorkDone);
    f.runFor(0.1);
    // Work being done means here that the clerk is free for its next command; the room has not
    // been cleaned and stays dirty.
    EXPECT_TRUE(room().isWorkDone);
    EXPECT_EQ(room().state, RoomState::Dirt);
    EXPECT_TRUE(room().trash->activeSelf());
}

TEST_F(GuestRoom, ATapOnTheDirtyRoomSendsTheClerkToCleanIt) {
    f.start(LevelFixture::Level(6, guest(1, 10101, 100), R"({"orderIds":[10202]})"));
    f.step();
    room().MakeRoomDirty();
    giveClerk(kCleanKit);
    f.tap("Room");
    // Unlike the direct calls to Work, this covers the queued command and the walk as well, so the
    // limit leaves room for both on top of the 3 s of cleaning.
    ASSERT_TRUE(f.runUntil([&] { return room().state == RoomState::Idle; }, 15));
    EXPECT_FALSE(f.clerk().HaveItem(kCleanKit));
    EXPECT_TRUE(f.clerk().bubbleHistory.empty());
}

TEST_F(GuestRoom, AGuestWithoutOrdersSitsThroughTheLeadInAndLeavesTheRoomDirty) {
    // With a total of 0 orders the active order cannot be used to tell that the guest is seated,
    // so the test waits for the guest's own state.
    f.start(LevelFixture::Level(6, guest(0), R"({"orderIds":[10202]})"));
    ASSERT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
    CustomerController& g = *f.factory().waitingCustomers.front();
    f.factory().SetRoomFocusEffect(true, true);
    f.tap("Room");
    ASSERT_TRUE(f.runUntil([&] { return g.state == CustomerState::PreCheckOut; }, 15));
    EXPECT_EQ(room().state, RoomState::Dirt);
    EXPECT_EQ(f.score().noServeCount, 0);
    // Nothing to pay for: it walks straight out past the check-out line.
    ASSERT_TRUE(f.runUntil([&] { return f.factory().totalCompletedCustomer == 1; }, 20));
    EXPECT_TRUE(f.factory().queueOutCustomers.empty());
}

}  // namespace

TEST_F(GuestRoom, AGuestDestroyedWhileSeatedLeavesTheRoomWithoutADanglingGuest) {
    CustomerController& g = seatFirstGuest(LevelFixture::Level(6, guest(2), R"({"orderIds":[10202]})"));
    ASSERT_EQ(room().currentCustomer.get(), &g);
    // From here on g refers to a destroyed guest. The test reads only the room's reference, which
    // must turn null once the frame has run.
    engine::destroy(g.gameObject());
    f.step();
    EXPECT_EQ(room().currentCustomer.get(), nullptr);
    giveClerk(kFood);
    f.tap("Room");  // serving a room whose guest is gone is refused, never a read of freed memory
    f.runFor(3);
    EXPECT_EQ(room().currentCustomer.get(), nullptr);
}

namespace {
// Takes a guest before its orders and lets it go on to order at once.
class PassThroughPreOrder : public game::MachineBase, public game::IPreOrderMachine {
public:
    int taken = 0;
    void Work() override {}
    void CompleteWork() override {}
    void InitMachine() override {}
    void TakeCustomer(CustomerController& guest) override {
        // Changing the state is all it takes to hand the guest back: the room goes on to ask its
        // first order.
        guest.state = CustomerState::Ordering;
        ++taken;
    }
};
}  // namespace

TEST_F(GuestRoom, AGuestBackFromThePreOrderStationLeavesNoStaleReferenceInItsRoom) {
    auto& station = h.engine().createObject("PreOrder").addComponent<PassThroughPreOrder>();
    // Written out in full because the guest helper has no field for preOrder.
    f.start(LevelFixture::Level(6, R"({"appearDelay":0.5,"roomId":10101,"follow":0,"totalOrder":2,"preOrder":1})",
                                R"({"orderIds":[10202]})"));
    // The station is hooked up after the level has started but before the guest, due at 0.5 s, can
    // reach the room.
    f.factory().PreOrderMachine = &station;
    ASSERT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
    CustomerController& g = *f.factory().waitingCustomers.front();
    f.factory().SetRoomFocusEffect(true, true);
    f.tap("Room");
    ASSERT_TRUE(f.runUntil([&] { return room().currentActiveOrder > 0; }, 10));
    // The station took the guest exactly once, and the order seen above was asked only after that
    // detour.
    EXPECT_EQ(station.taken, 1);
    ASSERT_EQ(room().currentCustomer.get(), &g);
    // The guest goes first, then the room: the room's reference must still hold its own share.
    engine::destroy(g.gameObject());
    f.step();
    EXPECT_EQ(room().currentCustomer.get(), nullptr);
    engine::destroy(room().gameObject());
    f.step();
}
