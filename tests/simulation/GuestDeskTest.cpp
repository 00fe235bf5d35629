#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "data/tables/BoostType.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/items/HotelProduct.h"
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

// Guest JSON: its own room 10101, alone unless follow is 1.
std::string guest(int totalOrder, float delay = 0.5f, int follow = 0, int postOrder = 0) {
    return R"({"appearDelay":)" + std::to_string(delay) + R"(,"roomId":10101,"follow":)" + std::to_string(follow) +
           R"(,"totalOrder":)" + std::to_string(totalOrder) + R"(,"postOrder":)" + std::to_string(postOrder) + "}";
}

// An after-check-out station that only records the guests it was given.
class RecordingAfterCheckOut : public game::MachineBase, public game::IAfterCheckOutMachine {
public:
    void Work() override { isWorkDone = true; }
    void CompleteWork() override {}
    void InitMachine() override {}
    void TakeCustomer(CustomerController& g) override { taken.push_back(&g); }
    std::vector<CustomerController*> taken;
};

// Drives one guest through desk, room and check-out with every wait ended at a chosen time.
struct Visit {
    LevelFixture& f;

    game::RestRoom& room() { return f.room(10101); }
    void giveClerk(int id) {
        game::Food* food = game::FoodFactory::Instance().SpawnFoodById(id, nullptr);
        ASSERT_NE(food, nullptr);
        f.clerk().TakeItem(*food);
    }
    CustomerController& firstWaiting() {
        EXPECT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
        return *f.factory().waitingCustomers.front();
    }
    // The desk wait ends as the room takes the guest at this elapsed time.
    void takeRoomAt(CustomerController& g, double elapsed) {
        ASSERT_TRUE(f.runUntil([&] { return g.timeEslapse >= elapsed; }, 30));
        f.factory().SetRoomFocusEffect(true, true);
        f.tap("Room");
        ASSERT_EQ(room().currentCustomer.get(), &g);
    }
    // Every order of the guest is served at this elapsed time of its own wait.
    void serveOrdersAt(CustomerController& g, double elapsed) {
        for (int i = 0; i < g.customerData.totalOrder; ++i) {
            ASSERT_TRUE(f.runUntil([&] { return room().currentOrderIndex == i && room().currentActiveOrder > 0; }, 20));
            giveClerk(room().currentActiveOrder);
            ASSERT_TRUE(f.runUntil([&] { return room().timeWaitEslapse >= elapsed; }, 30));
            room().Work();
        }
    }
    // Waits until the guest waits at the head of the check-out line.
    void reachCheckOut(CustomerController& g) {
        ASSERT_TRUE(f.runUntil(
            [&] {
                auto& out = f.factory().waitingOutCustomers;
                return g.state == CustomerState::PreCheckOut && g.IsWaiting() && !out.empty() && out.front() == &g &&
                       f.factory().GetQueueIndex(g) == 0;
            },
            30));
    }
    // The check-out desk's work starts at this elapsed time of the guest's check-out wait.
    void checkOutAt(CustomerController& g, double elapsed) {
        ASSERT_TRUE(f.runUntil([&] { return g.timeEslapse >= elapsed; }, 30));
        f.factory().OnSelectCheckOutLine();
        ASSERT_TRUE(f.factory().IsCheckoutRunning());
    }
};

struct HappyCase {
    const char* name;
    double deskAt, orderAt, checkOutStartAt;  // desk windows [5,10,8], order [10,7,4], check-out clock 2 s
    int happy;
};

TEST(GuestDesk, AGuestLeavesHappyOnlyWhenEveryWaitEndedGreen) {
    const HappyCase cases[] = {{"all green", 1, 2, 1, 1},
                               {"desk yellow", 6, 2, 1, 0},
                               {"order yellow", 1, 11, 1, 0},
                               {"check-out yellow", 1, 2, 4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::EngineHarness h;
        LevelFixture f(h);
        Visit v{f};
        f.start(LevelFixture::Level(6, guest(1), R"({"orderIds":[10202]})"));
        CustomerController& g = v.firstWaiting();
        engine::Weak<CustomerController> alive(&g);
        v.takeRoomAt(g, c.deskAt);
        v.serveOrdersAt(g, c.orderAt);
        v.reachCheckOut(g);
        v.checkOutAt(g, c.checkOutStartAt);
        ASSERT_TRUE(f.runUntil([&] { return alive && g.state == CustomerState::AfterCheckOut; }, 5));
        EXPECT_EQ(f.score().happyGain, c.happy);
        EXPECT_EQ(f.bus().count(ZubMessageType::OnReceiveHappy), static_cast<size_t>(c.happy));
        EXPECT_EQ(g.isHappy, c.happy == 1);
    }
}

struct BillCase {
    bool workSpeed;
    double clock;
};

TEST(GuestDesk, TheCheckOutBillsTheServedItemsAfterItsClock) {
    for (const BillCase c : {BillCase{false, 2.0}, BillCase{true, 1.0}}) {
        SCOPED_TRACE(c.workSpeed);
        testing_support::EngineHarness h;
        LevelFixture f(h);
        Visit v{f};
        f.build();
        if (c.workSpeed) game::LevelDataController::Instance().boosts = {game::BoostType::WorkSpeed};
        // Two orders: a drink worth 12 and a food worth 8.
        f.start(LevelFixture::Level(6, guest(2), R"({"orderIds":[10201,10202]})"));
        CustomerController& g = v.firstWaiting();
        engine::Weak<CustomerController> alive(&g);
        v.takeRoomAt(g, 1);
        v.serveOrdersAt(g, 1);
        v.reachCheckOut(g);
        EXPECT_EQ(g.completedOrderIds, (std::vector<int>{10201, 10202}));
        EXPECT_EQ(g.CheckoutPayment(), 20);
        EXPECT_FLOAT_EQ(f.factory().workTime, static_cast<float>(c.clock));
        const int coins = f.score().coinGain;
        v.checkOutAt(g, 0.5);
        const double started = engine::Time::time();
        ASSERT_TRUE(f.runUntil([&] { return alive && g.state == CustomerState::AfterCheckOut; }, 5));
        EXPECT_NEAR(engine::Time::time() - started, c.clock, 0.05);
        // The bill plus the green tip of the check-out wait.
        EXPECT_EQ(f.score().coinGain - coins, 20 + 10);
        EXPECT_EQ(f.clerk().currentAnim, game::CharacterBase::IDLE);
        ASSERT_EQ(f.bus().count(ZubMessageType::OnCustomerCheckout), 1u);
        EXPECT_FALSE(f.factory().IsCheckoutRunning());
        EXPECT_TRUE(f.factory().waitingOutCustomers.empty());
        ASSERT_TRUE(f.runUntil([&] { return f.factory().totalCompletedCustomer == 1; }, 20));
    }
}

struct CheckOutTimeoutCase {
    const char* name;
    double startAt;  // check-out windows [5,10,8] run out at 23 s; the clock takes 2 s
    bool paid;
};

TEST(GuestDesk, PatienceRunningOutDuringTheCheckOutClockLeavesTheGuestUnpaidAndSendsItStraightOut) {
    const CheckOutTimeoutCase cases[] = {{"paid", 1, true}, {"ran out", 22, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::EngineHarness h;
        LevelFixture f(h);
        Visit v{f};
        f.build();
        auto& after = h.engine().createObject("AfterCheckOut").addComponent<RecordingAfterCheckOut>();
        f.start(LevelFixture::Level(6, guest(1, 0.5f, 0, 1), R"({"orderIds":[10202]})"));
        f.factory().AfterCheckOutMachine = &after;
        CustomerController& g = v.firstWaiting();
        engine::Weak<CustomerController> alive(&g);
        v.takeRoomAt(g, 1);
        v.serveOrdersAt(g, 1);
        v.reachCheckOut(g);
        const int coins = f.score().coinGain;
        v.checkOutAt(g, c.startAt);
        ASSERT_TRUE(f.runUntil([&] { return !f.factory().IsCheckoutRunning(); }, 5));
        ASSERT_TRUE(alive);
        EXPECT_EQ(g.state, CustomerState::AfterCheckOut);
        EXPECT_EQ(f.score().coinGain - coins, c.paid ? 8 + 10 : 0);
        EXPECT_EQ(f.score().guestOut, c.paid ? 0 : 1);
        EXPECT_EQ(f.bus().count(ZubMessageType::OnCustomerCheckout), 1u);
        f.runFor(1.5);
        EXPECT_EQ(after.taken.size(), c.paid ? 1u : 0u);
        ASSERT_TRUE(f.runUntil([&] { return f.factory().totalCompletedCustomer == 1; }, 20));
        EXPECT_EQ(f.score().coinGain - coins, c.paid ? 8 + 10 : 0);
    }
}

TEST(GuestDesk, TheCheckOutDeskDoesNothingUntilTheHeadGuestWaitsThere) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    f.start(LevelFixture::Level(6, guest(1), R"({"orderIds":[10202]})"));
    f.runFor(0.2);
    f.factory().OnSelectCheckOutLine();
    EXPECT_FALSE(f.factory().IsCheckoutRunning());
}

struct ReorderCase {
    const char* name;
    bool checkOut;
    std::vector<int> waitOrder;  // indices into the line [a, b, c] in the order they start waiting
    std::vector<int> lineAfter;
};

TEST(GuestLines, TheFirstPlacesOfALineHoldItsWaitingGuestsInWaitingOrder) {
    const ReorderCase cases[] = {
        {"head waits first", false, {0}, {0, 1, 2}},
        {"second waits first", false, {1}, {1, 0, 2}},
        {"last then second", false, {2, 1}, {2, 1, 0}},
        {"second then last", false, {1, 2}, {1, 2, 0}},
        {"last then head", false, {2, 0}, {2, 0, 1}},
        {"all backwards", false, {2, 1, 0}, {2, 1, 0}},
        {"check-out line", true, {2, 0}, {2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::EngineHarness h;
        LevelFixture f(h);
        f.build();
        auto& factory = f.factory();
        CustomerController guests[3];
        auto& line = c.checkOut ? factory.queueOutCustomers : factory.queueCustomers;
        auto& waiting = c.checkOut ? factory.waitingOutCustomers : factory.waitingCustomers;
        for (auto& g : guests) {
            g.state = c.checkOut ? CustomerState::PreCheckOut : CustomerState::PreCheckIn;
            factory.AddCustomerToQueue(g);
        }
        ASSERT_EQ(line.size(), 3u);
        for (int i : c.waitOrder) factory.AddCustomerToWaiting(guests[i]);
        std::vector<CustomerController*> expected;
        for (int i : c.lineAfter) expected.push_back(&guests[i]);
        EXPECT_EQ(line, expected);
        ASSERT_EQ(waiting.size(), c.waitOrder.size());
        EXPECT_EQ(waiting.front(), &guests[c.waitOrder.front()]);
        // The other line is untouched.
        EXPECT_TRUE((c.checkOut ? factory.queueCustomers : factory.queueOutCustomers).empty());
        factory.queueCustomers.clear();
        factory.queueOutCustomers.clear();
        factory.waitingCustomers.clear();
        factory.waitingOutCustomers.clear();
    }
}

TEST(GuestLines, TheHeadIsMarkedOnceAndTheNextOnlyAfterTheFirstLeavesTheWaitingList) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    // The second guest brings a companion: its wish is the room for two.
    f.start(LevelFixture::Level(6, guest(1, 0.5f) + "," + guest(1, 0.5f, 1), R"({"orderIds":[10202]})"));
    auto& factory = f.factory();
    ASSERT_TRUE(f.runUntil([&] { return factory.waitingCustomers.size() == 2; }, 20));
    f.step();
    CustomerController& first = *factory.waitingCustomers[0];
    CustomerController& second = *factory.waitingCustomers[1];
    EXPECT_EQ(factory.totalQueueIn, 1);  // marked while it waited alone, and not again
    EXPECT_EQ(first.clock, first.clockFront);
    ASSERT_NE(first.activeProp, nullptr);
    EXPECT_EQ(first.activeProp->FoodId(), 10101);
    EXPECT_EQ(second.clock, second.clockBack);
    EXPECT_EQ(second.activeProp, nullptr);
    EXPECT_EQ(factory.queueCustomers.front(), &first);

    factory.SetRoomFocusEffect(true, true);
    f.tap("Room");  // the room takes the first; the line's head is marked anew
    EXPECT_EQ(first.activeProp, nullptr);
    f.step();
    EXPECT_EQ(factory.totalQueueIn, 1);
    EXPECT_EQ(second.clock, second.clockFront);
    ASSERT_NE(second.activeProp, nullptr);
    EXPECT_EQ(second.activeProp->FoodId(), 10102);
    EXPECT_EQ(factory.queueCustomers.front(), &second);
}

// Starts a level with two guests and waits until both stand in line; the second of them, or null.
CustomerController* SecondInLine(LevelFixture& f) {
    f.start(LevelFixture::Level(6, guest(1, 0.5f) + "," + guest(1, 0.5f), R"({"orderIds":[10202]})"));
    auto& factory = f.factory();
    if (!f.runUntil([&] { return factory.waitingCustomers.size() == 2; }, 20)) return nullptr;
    return factory.waitingCustomers[1];
}

// A guest standing in line is sent to its place again as soon as what the place depends on changes:
// its agent was sent elsewhere, the line's front moved, or the walkable areas changed.
TEST(GuestLines, AGuestInLineIsSentToItsPlaceAgainWhenItsPathTheFrontOrTheWalkableAreasChange) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    CustomerController* inLine = SecondInLine(f);
    ASSERT_NE(inLine, nullptr);
    auto& factory = f.factory();
    CustomerController& second = *inLine;
    ASSERT_EQ(factory.GetQueueIndex(second), 1);
    engine::NavAgent& agent = *second.navAgent;
    f.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-2.5f, 3, 0.01f));  // one step behind the front at (-1.5, 3)

    agent.setDestination({5, 5});
    f.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-2.5f, 3, 0.01f));
    EXPECT_TRUE(agent.hasPath() || second.gameObject().position() == agent.destination());

    factory.targetPos->setPosition({-1.5f, 2});
    f.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-2.5f, 2, 0.01f));

    // The place now lies off the walkable area and snaps to its edge.
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-2, -6, 12, 8)});
    f.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-2, 2, 0.01f));
    engine::NavMesh::get().setAreas({engine::NavRect::fromCorners(-12, -6, 12, 8)});
    f.step();
    EXPECT_EQ(agent.destination(), engine::Vec3(-2.5f, 2, 0.01f));
}

// A guest resting on its place in line stands and, pushed off it, walks back exactly as one whose
// arrivals are listened to, which the line sends to its place every frame to arrive there again.
TEST(GuestLines, AGuestRestingOnItsPlaceMovesBitForBitAsOneSentThereEveryFrame) {
    constexpr int kFrames = 60;
    constexpr int kPushedAt = 20;
    struct Track {
        std::vector<engine::Vec3> positions;
        std::vector<int> arrivals;  // by the end of each frame
        engine::Vec3 place;
    };
    auto run = [](bool listen, Track& t) {
        testing_support::EngineHarness h;
        LevelFixture f(h);
        CustomerController* inLine = SecondInLine(f);
        ASSERT_NE(inLine, nullptr);
        CustomerController& second = *inLine;
        engine::NavAgent& agent = *second.navAgent;
        ASSERT_TRUE(f.runUntil([&] { return !agent.hasPath(); }, 5));
        t.place = agent.destination();
        ASSERT_EQ(second.gameObject().position(), t.place);
        int arrivals = 0;
        if (listen) agent.addArrivalListener([&arrivals] { ++arrivals; });
        for (int i = 0; i < kFrames; ++i) {
            if (i == kPushedAt) second.gameObject().setPosition(t.place + engine::Vec3(0.5f, 0.3f, 0));
            f.step();
            t.positions.push_back(second.gameObject().position());
            t.arrivals.push_back(arrivals);
        }
    };
    Track resting, listened;
    run(false, resting);
    run(true, listened);
    ASSERT_EQ(resting.positions.size(), static_cast<size_t>(kFrames));
    ASSERT_EQ(listened.positions.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(std::memcmp(&resting.positions[i], &listened.positions[i], sizeof(engine::Vec3)), 0);
    }
    for (int i = 0; i < kPushedAt; ++i) EXPECT_EQ(listened.arrivals[i], i + 1) << "sent to its place and arrived, frame " << i;
    EXPECT_NE(resting.positions[kPushedAt], resting.place) << "walking back";
    EXPECT_EQ(resting.positions.back(), resting.place);
    EXPECT_GT(listened.arrivals.back(), kPushedAt);
}

TEST(GuestLines, ACompanionGuestWithoutAFreeDoubleRoomGetsTheNoRoomBubbleAndOnlyDoubleRoomsLightUp) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    f.start(LevelFixture::Level(6, guest(1, 0.5f, 1), R"({"orderIds":[10202]})"));
    ASSERT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
    f.step();
    f.factory().OnSelectCheckInLine();
    ASSERT_EQ(f.clerk().bubbleHistory.size(), 1u);
    EXPECT_EQ(f.clerk().bubbleHistory.back(), std::make_pair(game::BubbleType::NOROOM, 10102));
    EXPECT_TRUE(f.factory().IsShowingRoomFocusEffect());
    EXPECT_FALSE(f.room(10101).fxBorder->activeSelf());  // a single room stays dark
    f.tap("Room");
    EXPECT_EQ(f.room(10101).state, RoomState::Idle);  // and cannot take the pair
}

// A room the hotel opens at a later level is no room in this one: a guest with a companion whose only
// double room is still locked gets the no-room bubble, and a tap on the locked room seats nobody.
TEST(GuestLines, ALockedDoubleRoomTakesNoGuestAndLeavesTheCompanionWithoutARoom) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    std::string hotel = LevelFixture::DefaultHotel();
    const std::string rooms = R"("rooms":[)";
    hotel.insert(hotel.find(rooms) + rooms.size(), R"({"id":10102,"unlock":9,"ordersWaitTime":[10,12]},)");
    std::string layout = LevelFixture::DefaultLayout();
    layout.insert(layout.find(rooms) + rooms.size(),
                  R"({"id":10102,"name":"Suite","position":[3,-1],"target":[3,0.2],"seats":[[2.5,-1],[3.5,-1]],)"
                  R"("isDoubleTable":true,"cleanRoomId":11101,"cleanItemId":10205},)");
    f.setHotel(hotel);
    f.setLayout(layout);
    f.start(LevelFixture::Level(6, guest(1, 0.5f, 1), R"({"orderIds":[10202]})"));
    EXPECT_FALSE(f.room(10102).isMachineUnlocked);
    EXPECT_TRUE(f.room(10101).isMachineUnlocked);
    ASSERT_TRUE(f.runUntil([&] { return !f.factory().waitingCustomers.empty(); }, 10));
    f.tap("CheckInDesk");
    ASSERT_TRUE(f.runUntil([&] { return !f.clerk().bubbleHistory.empty(); }, 5));
    EXPECT_EQ(f.clerk().bubbleHistory.back(), std::make_pair(game::BubbleType::NOROOM, 10102));
    EXPECT_FALSE(f.room(10102).fxBorder->activeSelf());  // the locked room does not light up
    f.tap("Suite");
    f.runFor(1);
    EXPECT_EQ(f.room(10102).state, RoomState::Idle);
    EXPECT_EQ(f.room(10102).currentCustomer.get(), nullptr);
    EXPECT_EQ(f.factory().waitingCustomers.size(), 1u);  // still waiting at the desk
}

}  // namespace
