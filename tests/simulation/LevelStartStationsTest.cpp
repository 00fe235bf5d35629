/*
 * Starts one level on the default test hotel with a water shelf spliced into its hotel and layout
 * JSON. Both helpers use station id 11601, which ties the hotel's work times to the placed
 * station. The test then follows the shelf from empty and working, through one fill, to a bottle
 * in the clerk's hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/stations/WaterMachine.h"
#include "support/EngineHarness.h"
#include "support/game/LevelFixture.h"

namespace {

using fixtures::LevelFixture;

// The default test hotel with a water shelf (five bottles, five seconds) next to the fridge.
std::string hotelWithShelf() {
    std::string j = LevelFixture::DefaultHotel();
    // The key has to match the default text exactly: a failed find gives npos, and replace then
    // throws std::out_of_range.
    const std::string key = R"({"id":11501,"workTimes":[2,2]})";
    j.replace(j.find(key), key.size(), key + R"(,{"id":11601,"workTimes":[5,5],"count":[5,5]})");
    return j;
}

std::string layoutWithShelf() {
    std::string j = LevelFixture::DefaultLayout();
    const std::string key = R"("stations":[)";
    j.replace(j.find(key), key.size(),
              key + R"({"kind":"WaterMachine","id":11601,"name":"Shelf","position":[2,6],"target":[2,5],"itemId":10201},)");
    return j;
}

TEST(LevelStartStations, AShelfNeverInitialisedBeforeTheStartStillFillsDuringTheFirstLevel) {
    testing_support::EngineHarness h;
    LevelFixture f(h);
    f.setHotel(hotelWithShelf());
    f.setLayout(layoutWithShelf());
    f.start(LevelFixture::Level(6, R"({"appearDelay":30,"roomId":10101,"follow":0,"totalOrder":1})",
                                R"({"orderIds":[10201]})"));
    auto* shelf = h.engine().find("Shelf")->getComponent<game::WaterMachine>();
    ASSERT_NE(shelf, nullptr);
    EXPECT_TRUE(shelf->isMachineUnlocked);
    EXPECT_EQ(shelf->state, game::MachineStates::Working);
    EXPECT_EQ(shelf->FoodCount(), 0);
    // Half a second beyond the five second work time, so the check does not hang on the last
    // frame.
    h.runFor(5.5);
    EXPECT_EQ(shelf->FoodCount(), 5);
    f.tap("Shelf");
    EXPECT_TRUE(f.runUntil([&f] { return f.clerk().HaveItem(10201); }, 10));
    EXPECT_EQ(shelf->FoodCount(), 4);
}

}  // namespace
