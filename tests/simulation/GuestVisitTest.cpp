/*
 * Covers a guest's way through the hotel outside the room's own rules: appearing on a delay,
 * queueing under a limit, waiting at the desk, losing patience, and paying at check-out. The
 * factory spawns guests and holds the waiting line, while each guest runs its own wait and the
 * score records how it ended. One test plays a whole visit through taps alone; the others set up a
 * single stage and check it against a small table or a time limit.
 */
#include <gtest/gtest.h>

#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/RestRoom.h"
#include "support/EngineHarness.h"
#include "support/game/LevelFixture.h"

namespace {

using fixtures::LevelFixture;
using game::CustomerController;
using game::CustomerState;
using game::ZubMessageType;

// Builds one guest entry for the level JSON. Several entries are joined with commas by the caller.
std::string guest(int totalOrder, int follow = 0, float delay = 0.5f, int roomId = 10101) {
    return R"({"appearDelay":)" + std::to_string(delay) + R"(,"roomId":)" + std::to_string(roomId) +
           R"(,"follow":)" + std::to_string(follow) + R"(,"totalOrder":)" + std::to_string(totalOrder) + "}";
}

class GuestVisit : public ::testing::Test {
protected:
    testing_support::EngineHarness h;
    LevelFixture f{h};

    CustomerController* firstGuest() {
        auto g = f.guests();
        return g.empty() ? nullptr : g.front();
    }
    // The first guest waiting at the check-in desk.
    CustomerController& waitingGuest() {
        EXPECT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
        return *f.factory().waitingCustomers.front();
    }
};

// One row of the desk table. The windows of 5, 10 and 8 s end at 5, 15 and 23 s, so 3 s is green,
// 8 s yellow and 16 s red.
struct WindowCase {
    double servedAfter;  // seconds of the desk wait
    int coins, likes;
    bool happy;
    size_t redReports;
};

TEST_F(GuestVisit, TheDeskWaitPaysItsTipByPatienceWindow) {
    // Desk windows [5, 10, 8]; green tip 10, yellow 5, none in red.
    const WindowCase cases[] = {{3, 10, 1, true, 0}, {8, 5, 0, false, 0}, {16, 0, 0, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
        testing_support::EngineHarness harness;
        LevelFixture fx(harness);
        fx.start(LevelFixture::Level(6, guest(1), R"({"orderIds":[10201]})"));
        ASSERT_TRUE(fx.runUntil([&] { return !fx.factory().waitingCustomers.empty(); }, 10));
        CustomerController& g = *fx.factory().waitingCustomers.front();
        // The guest has already waited a moment when it is found, so only the remainder is run and
        // the total comes out at servedAfter.
        fx.runFor(c.servedAfter - g.timeEslapse);
        fx.factory().SetRoomFocusEffect(true, true);
        fx.tap("Room");
        EXPECT_EQ(fx.score().coinGain, c.coins) << c.servedAfter;
        EXPECT_EQ(fx.score().likeGain, c.likes) << c.servedAfter;
        EXPECT_EQ(g.isHappy, c.happy) << c.servedAfter;
        EXPECT_EQ(fx.score().servedGain, 1);
        // Mission 6 is the report for a wait that ended in red.
        size_t red = 0;
        for (const auto& m : fx.bus().messages)
            if (m.type == ZubMessageType::OnProgressingMission && m.at<int>(0) == 6) ++red;
        EXPECT_EQ(red, c.redReports) << c.servedAfter;
        // Being seated ends the wait and takes the guest out of both of the factory's lists.
        EXPECT_FALSE(g.IsWaiting());
        EXPECT_TRUE(fx.factory().waitingCustomers.empty());
        EXPECT_TRUE(fx.factory().uncheckedCustomer.empty());
    }
}

TEST_F(GuestVisit, AGuestOutOfPatienceCountsAsLostAndCanNoLongerBeServed) {
    f.start(LevelFixture::Level(6, guest(1), R"({"orderIds":[10201]})"));
    CustomerController& g = waitingGuest();
    ASSERT_TRUE(f.runUntil([&] { return !g.IsWaiting(); }, 30));
    EXPECT_EQ(f.score().guestOut, 1);
    EXPECT_TRUE(f.factory().waitingCustomers.empty());
    // Within the 1.34 s of its anger: a late service is refused.
    g.StopWaiting(0);
    EXPECT_EQ(f.score().coinGain, 0);
    EXPECT_EQ(f.score().likeGain, 0);
    // Even with the focus on, the tap finds nobody in line, so the room stays idle.
    f.factory().SetRoomFocusEffect(true, true);
    f.tap("Room");
    EXPECT_EQ(f.room(10101).state, game::RoomState::Idle);
    // It walks out and is gone.
    ASSERT_TRUE(f.runUntil([&] { return f.factory().totalCompletedCustomer == 1; }, 20));
    EXPECT_TRUE(f.guests().empty());
}

TEST_F(GuestVisit, InTheFirstTwoLevelsAWaitingGuestNeverRunsOut) {
    f.start(LevelFixture::Level(1, guest(1), R"({"orderIds":[10201]})"));
    CustomerController& g = waitingGuest();
    f.runFor(40);
    EXPECT_TRUE(g.IsWaiting());
    // The guest's clock is held at 22 s at most while 40 s go by, so the wait never reaches its
    // end.
    EXPECT_LE(g.timeEslapse, 22.0f + 1e-3f);
    EXPECT_EQ(f.score().guestOut, 0);
}

TEST_F(GuestVisit, OneWholeVisitThroughTheDeskTheRoomAnOrderAndCheckOut) {
    f.start(LevelFixture::Level(6, guest(1), R"({"orderIds":[10201]})", 4, 2));
    CustomerController& g = waitingGuest();
    // The guest is destroyed after walking out, so g may be used only while this weak reference
    // holds; the wait for check-out below tests it first.
    engine::Weak<CustomerController> alive(&g);
    f.tap("CheckInDesk");
    // The 4 s limit also keeps the desk wait inside its 5 s green window, which the coin total at
    // the end depends on.
    ASSERT_TRUE(f.runUntil([&] { return f.factory().IsShowingRoomFocusEffect(); }, 4));
    f.tap("Room");
    auto& room = f.room(10101);
    ASSERT_TRUE(f.runUntil([&] { return room.currentActiveOrder == 10201; }, 10));
    f.tap("Fridge");
    ASSERT_TRUE(f.runUntil([&] { return f.clerk().HaveItem(10201); }, 10));
    f.tap("Room");
    // The state alone is not enough: the guest must also have begun its wait before the check-out
    // desk is tapped.
    ASSERT_TRUE(f.runUntil([&] { return alive && g.state == CustomerState::PreCheckOut && g.IsWaiting(); }, 20));
    EXPECT_EQ(room.state, game::RoomState::Dirt);
    EXPECT_EQ(g.completedOrderIds, std::vector<int>{10201});
    f.tap("CheckOutDesk");
    ASSERT_TRUE(f.runUntil([&] { return g.state == CustomerState::AfterCheckOut; }, 10));
    // Three green waits (desk, order, check-out) pay 10 each, the order's item 12 at check-out.
    EXPECT_EQ(f.score().coinGain, 10 + 10 + 10 + 12);
    EXPECT_EQ(f.score().likeGain, 3);
    EXPECT_EQ(f.score().happyGain, 1);
    EXPECT_EQ(f.bus().count(ZubMessageType::OnReceiveHappy), 1u);
    EXPECT_EQ(f.bus().count(ZubMessageType::OnCustomerCheckout), 1u);
    ASSERT_TRUE(f.runUntil([&] { return f.factory().totalCompletedCustomer == 1; }, 20));
}

// One row of the spawn table: the queue limit, the guests in the level, the time that passes and
// how many must have appeared.
struct SpawnCase {
    int maxQueue;
    int guests;
    double after;
    int spawned;
};

TEST_F(GuestVisit, GuestsSpawnOnTheirDelaysUnderTheQueueLimit) {
    // Each delay of 1 s counts from the guest before, so 0.9 s gives none, 1.1 s one and 3.2 s
    // three. With a limit of 2 the third guest is still held back after 12 s, because at level 1
    // nobody loses patience and leaves the line.
    const SpawnCase cases[] = {{4, 3, 0.9, 0}, {4, 3, 1.1, 1}, {4, 3, 3.2, 3}, {2, 3, 3.2, 2}, {2, 3, 12, 2}, {1, 3, 12, 1}};
    for (const auto& c : cases) {
        testing_support::EngineHarness harness;
        LevelFixture fx(harness);
        std::string list;
        for (int i = 0; i < c.guests; ++i) list += (i ? "," : "") + guest(1, 0, 1.0f);
        fx.start(LevelFixture::Level(1, list, R"({"orderIds":[10201]})", c.maxQueue));
        fx.runFor(c.after);
        EXPECT_EQ(fx.factory().totalSpawnedCustomer, c.spawned) << c.maxQueue << " after " << c.after;
    }
}

TEST_F(GuestVisit, AHeldBackGuestComesOnceARoomTakesOneOfTheLine) {
    std::string list = guest(1, 0, 1) + "," + guest(1, 0, 1);
    f.start(LevelFixture::Level(1, list, R"({"orderIds":[10201]})", 1));
    waitingGuest();
    f.runFor(3);
    // The second guest was due long before this, so only the limit of 1 is holding it back.
    EXPECT_EQ(f.factory().totalSpawnedCustomer, 1);
    f.factory().SetRoomFocusEffect(true, true);
    f.tap("Room");
    ASSERT_TRUE(f.runUntil([&] { return f.factory().totalSpawnedCustomer == 2; }, 3));
}

TEST_F(GuestVisit, AQueueLimitOfZeroIsRejectedWithALoggedError) {
    // Both the level and its helper entry are given a limit of 0, so neither can supply a usable
    // one.
    f.setHelp(R"({"passHelpers":[{"id":0,"maxQueue":0},{"id":1},{"id":2},{"id":3},{"id":4}]})");
    f.start(LevelFixture::Level(3, guest(1), R"({"orderIds":[10201]})", 0));
    f.runFor(3);
    EXPECT_EQ(f.factory().totalSpawnedCustomer, 0);
    EXPECT_TRUE(h.log().contains("has no queue limit"));
}

TEST_F(GuestVisit, ACompanionDrawWithASingleGuestIdEnds) {
    std::string layout = LevelFixture::DefaultLayout();
    // The 21 characters replaced are the whole customerIds entry. If the layout's text changes,
    // find returns npos and replace throws.
    layout.replace(layout.find(R"("customerIds":[1,2,3])"), 21, R"("customerIds":[1])");
    f.setLayout(layout);
    f.build();
    // The one id in the list is also the one passed in. The draw must still return, giving that
    // same guest, and not keep looking for a different one.
    EXPECT_EQ(f.factory().GetRandomCustomerPrefab(1), "Guest_1");
}

struct AcceptCase {
    int follow;
    bool isDoubleTable;
    bool accepted;
};

TEST_F(GuestVisit, RoomAcceptanceByCompanionAndDoubleTable) {
    f.build();
    auto& room = f.room(10101);
    // An idle room turns down just one combination, a guest with a companion at a single table. A
    // dirty room refuses each of the four.
    const AcceptCase cases[] = {{0, false, true}, {0, true, true}, {1, false, false}, {1, true, true}};
    CustomerController probe;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]));
        probe.customerData.follow = c.follow;
        room.isDoubleTable = c.isDoubleTable;
        room.state = game::RoomState::Idle;
        EXPECT_EQ(room.Accepts(probe), c.accepted) << c.follow << "/" << c.isDoubleTable;
        room.state = game::RoomState::Dirt;
        EXPECT_FALSE(room.Accepts(probe));
    }
}

}  // namespace
