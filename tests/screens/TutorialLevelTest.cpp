/*
 * Enables a level preparation inside a running level and checks what it arranges: guests in the
 * line, a dirty room, an item in the clerk's hands, or a guest who is already ordering. A test
 * fills in the preparation's fields while its object is inactive and then enables it, because
 * enabling starts the set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/DataController.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "screens/tutorial/PrepareLevelForTutorial.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/GameController.h"
#include "simulation/stations/RestRoom.h"
#include "support/EngineHarness.h"
#include "support/game/LevelFixture.h"

namespace {

using fixtures::LevelFixture;
using game::CustomerState;
using game::RoomState;

// These match the ids in the level text below; changing one side alone leaves the room or the
// order unknown.
constexpr int kRoom = 10101, kDrink = 10201;

// A started level whose own guest comes late, and a preparation made ready to be enabled.
struct Prepared {
    testing_support::EngineHarness h;
    LevelFixture f{h};
    game::PrepareLevelForTutorial* prepare = nullptr;

    // The level's own guest is delayed by 100, far beyond the time the tests run, so the guests
    // they count come from the preparation. The object is switched off before the component is
    // added.
    Prepared() {
        f.start(LevelFixture::Level(
            1, R"({"appearDelay":100,"roomId":10101,"follow":0,"totalOrder":1})", R"({"orderIds":[10201]})"));
        auto& o = h.engine().createObject("Prepare");
        o.setActive(false);
        prepare = &o.addComponent<game::PrepareLevelForTutorial>();
    }
    void run() {
        prepare->gameObject().setActive(true);
        f.runFor(0.3);
    }
};

TEST(TutorialLevel, GuestsWaitInTheLineTheRoomIsDirtyAndTheClerkHoldsTheItem) {
    Prepared s;
    // Counted before the run, so the check measures the two added guests and not a fixed total.
    const int spawned = s.f.factory().totalSpawnedCustomer;
    s.prepare->waitingCustomers = 2;
    s.prepare->dirtyTables = {engine::Weak<game::RestRoom>(s.f.room(kRoom))};
    s.prepare->assistant = s.f.clerk();
    s.prepare->itemId = kDrink;
    s.run();
    EXPECT_EQ(s.f.factory().totalSpawnedCustomer, spawned + 2);
    EXPECT_EQ(s.f.loop().bonusCustomer, 2);
    const auto guests = s.f.factory().activeCustomers;
    EXPECT_EQ(std::count_if(guests.begin(), guests.end(),
                            [](game::CustomerController* g) { return g->state == CustomerState::PreCheckIn; }),
              2);
    EXPECT_EQ(s.f.room(kRoom).state, RoomState::Dirt);
    EXPECT_TRUE(s.f.clerk().HaveItem(kDrink));
}

TEST(TutorialLevel, AnOrderingGuestSitsInTheRoomAndOrdersAtOnce) {
    Prepared s;
    auto& room = s.f.room(kRoom);
    s.prepare->table = room;
    s.prepare->shouldTimeRed = true;
    s.run();
    auto* guest = room.currentCustomer.get();
    ASSERT_NE(guest, nullptr);
    EXPECT_EQ(room.state, RoomState::Occupied);
    EXPECT_EQ(guest->customerData.totalOrder, 1);
    EXPECT_EQ(s.f.loop().bonusCustomer, 1);
    EXPECT_TRUE(s.f.runUntil([&] { return room.currentActiveOrder > 0; }, 5));
    // The first two wait times are the stages before the red one, so a timer at or past their sum
    // means the guest is already in a hurry.
    EXPECT_GE(room.timeWaitEslapse, room.waitTimes[0] + room.waitTimes[1]) << "the order starts in its red window";
}

}  // namespace
