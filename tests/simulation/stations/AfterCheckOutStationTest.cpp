/*
 * Runs float storage and taxi stand through simulated levels, from a guest in AfterCheckOut
 * joining the line to payment and departure. Each test builds its own world, starts the level,
 * hands over guests with TakeCustomer, then taps the station or calls CompleteWork and steps time
 * until a condition holds. Coins and unserved guests are read from the shared score. The last two
 * tests work on Taxi itself, checking its step function and a run with no guest.
 */
#include <gtest/gtest.h>

#include "StationWorld.h"
#include "engine/world/NavAgent.h"
#include "simulation/clerk/Command.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/items/Food.h"
#include "simulation/LevelScore.h"
#include "simulation/stations/FloatStorage.h"
#include "simulation/stations/Taxi.h"
#include "simulation/stations/TaxiMachine.h"

namespace game {
namespace {

constexpr int kFloatStation = 92301;
constexpr int kTaxiStation = 92401;
constexpr int kFloat = 4700;
constexpr int kRide = 2600;
constexpr int kGold = 90205;

// The product's only ingredient is kGold at 9, which is where the 9 coins expected after one serve
// come from. TaxiWorld reuses the same id at 12 without a clash, because every test owns its
// world.
struct FloatWorld : StationWorld {
    FloatStorage* storage = nullptr;
    FloatWorld() {
        AddMachine(kFloatStation, 1, {1.0f});
        AddIngredient(kGold, {9});
        AddFood(kFloat);
        AddProduct(kFloat, {kGold});
        storage = &AddStation<FloatStorage>("Floats", kFloatStation, {0, 5, 0});
        storage->targetPos = &Point("FloatCentre", {0, 0, 0});
        storage->disposePos = &Point("FloatExit", {0, -20, 0});
    }
};

TEST(FloatStorage, FirstWalksAlternateSidesAndTheSideCarriesOver) {
    FloatWorld w;
    w.StartLevel();
    std::vector<float> xs;
    for (int i = 0; i < 5; ++i) {
        auto& g = w.SpawnGuest({0, -3, 0}, CustomerState::AfterCheckOut);
        w.storage->TakeCustomer(g);
        // No frames have run since TakeCustomer, so the walk order is still the first command in
        // the guest's list and its target can be read before anyone moves.
        auto* move = dynamic_cast<MoveCommand*>(g.commands[0].get());
        ASSERT_TRUE(move);
        xs.push_back(move->target.x);
    }
    // Places spread out from x 0 in pairs, left before right: -1 and 1, then -2 and 2. The fifth
    // guest opens the third pair at -3, so the next one belongs on the right, which is the side
    // checked after the restart below.
    EXPECT_EQ(xs, (std::vector<float>{-1, 1, -2, 2, -3}));
    w.Send(ZubMessageType::OnGameEnd);
    w.StartLevel();
    EXPECT_EQ(w.storage->offsetQueue, 1);  // not reset: the next level's first guest goes right
}

TEST(FloatStorage, ServedGuestGetsTheFloatPaysAndWalksToTheExit) {
    FloatWorld w;
    w.StartLevel();
    auto& g = w.SpawnGuest({0, -3, 0}, CustomerState::AfterCheckOut);
    w.storage->TakeCustomer(g);
    ASSERT_TRUE(w.RunUntil([&] { return g.IsWaiting(); }));
    ASSERT_TRUE(w.RunUntil([&] { return !w.orders.empty(); }, 3));  // the head announced at its own place
    w.Tap(*w.storage);
    ASSERT_TRUE(w.RunUntil([&] { return g.state == CustomerState::Done; }, 5));
    EXPECT_EQ(w.score->coinGain, 9);
    EXPECT_TRUE(g.gameObject().getComponentInChildren<Food>());
    // The guest object may be destroyed on reaching the exit, so it is followed through a weak
    // handle and g is not touched again. The wait accepts either outcome: object gone, or below y
    // -19 on its way to FloatExit at -20.
    engine::Weak<engine::GameObject> weak(g.gameObject());
    w.h.advanceWallClock(0.2);
    ASSERT_TRUE(w.RunUntil([&] { return !weak || (weak->position().y < -19); }, 5));
    EXPECT_EQ(w.score->coinGain, 9);  // paid once
    EXPECT_TRUE(w.storage->QueueCustomers().empty());
}

// Everything lies along the x axis: the taxi enters at -20, stops at -6 and leaves through -40. At
// speed 30 those legs of 14 and 34 units take roughly 0.5 s and 1.1 s, well inside the 10 s limits
// used below.
struct TaxiWorld : StationWorld {
    TaxiMachine* stand = nullptr;
    TaxiWorld() {
        AddMachine(kTaxiStation, 1, {1.0f});
        AddIngredient(kGold, {12});
        AddProduct(kRide, {kGold});
        stand = &AddStation<TaxiMachine>("Taxis", kTaxiStation, {0, 5, 0});
        stand->queueTarget = &Point("TaxiHead", {0, 0, 0});
        stand->taxiWaitPos = &Point("TaxiStop", {-6, 0, 0});
        stand->spawnPoint = &Point("TaxiIn", {-20, 0, 0});
        stand->finalPoint = &Point("TaxiOut", {-40, 0, 0});
        stand->taxiSpeed = 30;
    }
};

TEST(TaxiMachine, ServedGuestPaysRidesTheTaxiAndIsGone) {
    TaxiWorld w;
    w.StartLevel();
    auto& g = w.SpawnGuest({4, 0, 0}, CustomerState::AfterCheckOut);
    w.stand->TakeCustomer(g);
    ASSERT_TRUE(w.RunUntil([&] { return g.IsWaiting(); }));
    w.Tap(*w.stand);
    ASSERT_TRUE(w.RunUntil([&] { return g.state == CustomerState::Done; }, 5));
    EXPECT_EQ(w.score->coinGain, 12);
    auto* taxi = w.h.engine().findObjectOfType<Taxi>();
    ASSERT_TRUE(taxi);
    // Both handles are taken while the objects still exist. Their expiry is the evidence of
    // boarding and of driving off, and the guest has to vanish first because its wait comes first.
    engine::Weak<Taxi> weakTaxi(taxi);
    engine::Weak<engine::GameObject> weakGuest(g.gameObject());
    w.h.advanceWallClock(0.2);
    ASSERT_TRUE(w.RunUntil([&] { return !weakGuest; }, 10));  // boarded at the stop
    ASSERT_TRUE(w.RunUntil([&] { return !weakTaxi; }, 10));   // drove off
}

TEST(TaxiMachine, GuestOutOfPatienceGetsNoTaxi) {
    TaxiWorld w;
    w.StartLevel();
    auto& g = w.SpawnGuest({4, 0, 0}, CustomerState::AfterCheckOut);
    w.stand->TakeCustomer(g);
    ASSERT_TRUE(w.RunUntil([&] { return w.score->noServeCount == 1; }, 30));
    // Finishing the work by hand after patience has run out must neither pay nor spawn a taxi. The
    // guest still has to reach Done, so an unserved guest does not stay stuck at the stand.
    w.stand->CompleteWork();
    EXPECT_EQ(w.score->coinGain, 0);
    EXPECT_FALSE(w.h.engine().findObjectOfType<Taxi>());
    ASSERT_TRUE(w.RunUntil([&] { return g.state == CustomerState::Done; }, 3));
}

TEST(Taxi, DriveReachesItsStopWhateverTheStep) {
    struct Case { float speed; float dt; float distance; int maxFrames; };
    // Speed 5 at 0.1 s from 2.2: the unclamped step would jump between 0.2 and 0.3 short and past.
    for (Case c : {Case{5, 0.1f, 2.05f, 5}, Case{5, 0.1f, 2.2f, 5}, Case{9, 0.1f, 1.35f, 3}, Case{30, 0.05f, 10, 12}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << ", step " << c.dt << ", from " << c.distance);
        engine::Vec3 at{c.distance, 0, 0};
        // Counts only the calls that report no arrival yet; the cap of 100 turns a drive that
        // never arrives into a failed check instead of an endless loop. For 9 at 0.1 s from 1.35,
        // a step is 0.9, leaving 0.45, which the second step must cover without overshooting.
        int frames = 0;
        while (!Taxi::DriveStep(at, {0, 0, 0}, c.speed, c.dt) && frames < 100) ++frames;
        EXPECT_LE(frames, c.maxFrames) << c.speed << " " << c.distance;
        // Exact equality is intended: the last step has to land on the stop itself, not merely
        // near it.
        EXPECT_EQ(at, (engine::Vec3{0, 0, 0}));
    }
}

// The taxi is assembled by hand, with no guest given and no level started, so it must get from the
// stop to the disposal point without waiting for a passenger.
TEST(Taxi, WithoutItsGuestTheTaxiStillCompletesItsRun) {
    TaxiWorld w;
    auto& object = w.h.engine().createObject("LoneTaxi");
    object.setPosition({-20, 0, 0});
    auto& taxi = object.addComponent<Taxi>();
    taxi.speed = 30;
    taxi.target = w.stand->taxiWaitPos;
    taxi.disposePoint = w.stand->finalPoint;
    engine::Weak<Taxi> weak(taxi);
    ASSERT_TRUE(w.RunUntil([&] { return !weak; }, 10));
}

}  // namespace
}  // namespace game
