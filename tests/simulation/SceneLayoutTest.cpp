/*
 * Checks scene layouts in two ways: the parser against the default test layout and broken variants
 * of it, and the layout files of hotels 1 to 3 against their hotel and level tables. The file
 * checks join the tables by id, so a room, station or ordered item without a counterpart is
 * reported with its hotel. The last test works out what a clerk can make at each level and
 * compares that with the orders.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "data/tables/HotelData.h"
#include "data/tables/LevelData.h"
#include "engine/storage/Resources.h"
#include "simulation/SceneLayout.h"
#include "support/EngineHarness.h"
#include "support/game/LevelFixture.h"

namespace {

TEST(SceneLayout, EveryShippedHotelHasALayoutWithItsRoomsAndStations) {
    testing_support::EngineHarness h;
    for (int hotelId : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "hotel " << hotelId);
        auto text = engine::Resources::get().loadText("HotelsData/hotel_" + std::to_string(hotelId) + ".json");
        ASSERT_TRUE(text);
        auto hotel = game::HotelData::Parse(*text);
        auto layout = game::SceneLayout::Load(hotel->sceneName);
        ASSERT_TRUE(layout) << hotel->sceneName;
        EXPECT_EQ(layout->hotelId, hotelId);
        std::set<int> rooms;
        // Ids are compared one way only: what the hotel lists must be in the layout, while a
        // layout may hold more.
        for (const auto& r : layout->rooms) rooms.insert(r.id);
        for (const auto& r : hotel->rooms) EXPECT_TRUE(rooms.count(r->id)) << r->id;
        std::set<int> stations;
        for (const auto& s : layout->stations) stations.insert(s.id);
        for (const auto& m : hotel->machines) {
            // The receipt table has its own field in the layout, so it is not looked for among the
            // stations.
            if (m->id == layout->receiptTableId) continue;
            EXPECT_TRUE(stations.count(m->id)) << m->id;
        }
        EXPECT_GE(layout->commandLength, 5);
        EXPECT_GE(layout->customerIds.size(), 2u);  // a companion needs a second guest id
    }
}

TEST(SceneLayout, ParsesPointsDesksRoomsAndFoods) {
    auto l = game::SceneLayout::Parse(fixtures::LevelFixture::DefaultLayout());
    EXPECT_EQ(l.sceneName, "Hotel_Test");
    ASSERT_EQ(l.walkable.size(), 1u);
    // Points come out with z 0; depth is not part of what is compared with the JSON here.
    EXPECT_EQ(l.targetPos, engine::Vec3(-1.5f, 3, 0));
    EXPECT_EQ(l.checkInDesk.target, engine::Vec3(-0.4f, 4, 0));
    ASSERT_EQ(l.rooms.size(), 1u);
    EXPECT_EQ(l.rooms[0].seats.size(), 2u);
    EXPECT_EQ(l.rooms[0].cleanItemId, 10205);
    ASSERT_EQ(l.stations.size(), 2u);
    EXPECT_EQ(l.stations[1].kind, "KebabMachine");
    EXPECT_EQ(l.stations[1].target, engine::Vec3(4, 5, 0));
    ASSERT_EQ(l.foods.size(), 3u);
    EXPECT_EQ(l.foods[0].type, 2);
    EXPECT_EQ(l.foods[2].ingredientIds, std::vector<int>{10205});
}

TEST(SceneLayout, MalformedLayoutsAreRejectedWithAReason) {
    const std::string base = fixtures::LevelFixture::DefaultLayout();
    // Returns the default layout with the first match of one piece swapped. The piece must occur
    // in the default text, or replace throws std::out_of_range while the table of cases is being
    // built.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = base;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case { std::string text, reason; };
    // 1e300 is valid JSON and fits a double, but neither an int nor a float, so it reaches the
    // range check instead of failing as bad syntax. 1e39 lies just beyond the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {"[1,2", "not valid JSON"},
        {with(R"("walkable":[[-12,-6,12,8]])", R"("walkable":[])"), "no walkable area"},
        {with(R"("commandLength":6)", R"("commandLength":4)"), "commandLength"},
        {with(R"("customerIds":[1,2,3])", R"("customerIds":[])"), "guest templates"},
        {with(R"("spawnPos":[-6,-4])", R"("spawnPos":[-6])"), "spawnPos"},
        {with(R"("isDoubleTable":false)", R"("isDoubleTable":true)").replace(base.find(",[-2.5,-1]]"), 10, ""),
         "lacks its seats"},
        {with(R"("hotelId":1)", R"("hotelId":1e300)"), "\"hotelId\" is out of range"},
        {with(R"("spawnPos":[-6,-4])", R"("spawnPos":[-6,1e300])"), "a coordinate of \"spawnPos\" is out of range"},
        {with(R"("walkable":[[-12,-6,12,8]])", R"("walkable":[[-12,-6,12,1e39]])"), "walkable rectangle is out of range"},
    };
    for (const auto& c : cases) {
        if (c.reason.empty()) continue;
        try {
            game::SceneLayout::Parse(c.text);
            // Reached only when Parse returns normally, which is the failure here. An exception of
            // another type than runtime_error leaves the loop and fails the test too.
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

TEST(SceneLayout, AMissingLayoutIsLoggedAndGivesNothing) {
    testing_support::EngineHarness h;
    // Load reports a missing layout by an empty result and a log line, where Parse throws on bad
    // text.
    EXPECT_FALSE(game::SceneLayout::Load("Hotel_Nowhere"));
    EXPECT_TRUE(h.log().contains("no layout Scenes/Hotel_Nowhere.json"));
}

// What the clerk can make in a level: items handed out as they are, and items made from another one
// at a topping or cheese station or on a kitchen slot, from the stations unlocked by that level.
std::set<int> makeableItems(const game::SceneLayout& layout, const game::HotelData& hotel, int level) {
    auto unlocked = [&](int stationId) {
        for (const auto& m : hotel.machines)
            if (m->id == stationId) return m->unlock <= level;
        // A station that the hotel table does not list counts as locked.
        return false;
    };
    std::vector<std::pair<int, int>> recipes;  // input -> output; input 0: no input
    for (const auto& s : layout.stations) {
        if (!unlocked(s.id)) continue;
        if (s.kind == "KebabMachine" || s.kind == "WaterMachine" || s.kind == "WaterManualMachine" || s.kind == "CleanRoom")
            recipes.emplace_back(0, s.itemId);
        if (s.kind == "ToppingMachine" || s.kind == "CheeseMachine") recipes.emplace_back(s.conditionItemId, s.itemId);
        // A kitchen gives one recipe per slot, read from its settings JSON. A slot without
        // ingredientId needs no input, and one without dishId makes the station's own item.
        if (s.kind == "Kitchen")
            for (const auto& slot : nlohmann::json::parse(s.settings).value("slots", nlohmann::json::array()))
                recipes.emplace_back(slot.value("ingredientId", 0), slot.value("dishId", s.itemId));
    }
    std::set<int> made;
    // Repeats until a pass adds nothing, so the order of the recipes does not matter. With 5 -> 6
    // listed before 0 -> 5, the first pass makes 5, the second 6 and the third ends the loop.
    // Recipes that form a circle end as well, since insert reports an item as new only once.
    for (bool grew = true; grew;) {
        grew = false;
        for (auto [in, out] : recipes)
            if ((in == 0 || made.count(in)) && made.insert(out).second) grew = true;
    }
    return made;
}

TEST(SceneLayout, EveryItemAShippedLevelOrdersCanBeMadeWithItsUnlockedStations) {
    testing_support::EngineHarness h;
    for (int hotelId : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "hotel " << hotelId);
        auto text = engine::Resources::get().loadText("HotelsData/hotel_" + std::to_string(hotelId) + ".json");
        ASSERT_TRUE(text);
        auto hotel = game::HotelData::Parse(*text);
        auto layout = game::SceneLayout::Load(hotel->sceneName);
        ASSERT_TRUE(hotel && layout);
        // Level files must be numbered from 1 without a gap, because the first missing number ends
        // the hotel.
        for (int l = 1;; ++l) {
            auto levelText = engine::Resources::get().loadText("LevelsData/level_" + std::to_string(hotelId) + "_" +
                                                               std::to_string(l) + ".json");
            if (!levelText) break;
            auto level = game::LevelData::Parse(*levelText);
            ASSERT_TRUE(level);
            // The level number is also the unlock limit: a station with unlock 3 counts from level
            // 3 on.
            const auto made = makeableItems(*layout, *hotel, l);
            for (const auto& group : level->orders)
                for (int id : group.orderIds)
                    EXPECT_TRUE(made.count(id)) << "hotel " << hotelId << " level " << l << " orders " << id;
        }
    }
}

}  // namespace
