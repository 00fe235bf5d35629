/*
 * Checks how hotel JSON texts become lookup tables, and the coin bonus timer that the same
 * component keeps. The fixture writes two hotel files, starts an engine on that folder and adds a
 * HotelDataController, which has its tables filled by the time addComponent returns. Tests then
 * query hotels, rooms, ingredients, stations and tips by id, or follow the upgrade recommendations
 * against a list of owned items. Other tests build their own folder to see what broken, empty,
 * remote or absent texts lead to. The timer tests work through stamps stored as text in Prefs.
 */
#include <gtest/gtest.h>

#include "data/tables/HotelDataController.h"
#include "data/tables/TableSource.h"
#include "engine/storage/Prefs.h"
#include "support/EngineHarness.h"
#include "TableAssets.h"

using namespace game;
using testing_support::EngineHarness;

namespace {

// The room and the first station share id 501 on purpose, to show which kind a lookup finds. Each
// recommendation reads as level, item id and item level, so 5_501_2 means that at level 5 item 501
// should be at level 2. Members left out, such as activeTimes of station 501, exercise the
// defaults.
const char* kHotelOne = R"({"id":1,"requirement":12,"hotelName":"Inn","sceneName":"Hotel_1",
  "upgradeRecommends":"5_501_2-5_502_3-8_501_4",
  "rooms":[{"id":501,"unlock":2,"ordersWaitTime":[10,12],"upgradePrices":[0,50,100]}],
  "ingredients":[{"id":601,"golds":[4,5]}],
  "machines":[{"id":501,"workTimes":[3.5,3.0],"count":[2,3]},{"id":502,"activeTimes":[8,9]}],
  "tipData":{"id":2001999,"greenTips":[3,4],"yellowTips":[1,2]}})";

// The files must be written before the component is added, because that is when they are read.
// assets is declared before harness so that it is destroyed after it, and the hotels pointer is
// valid only while the harness lives.
class Hotels : public ::testing::Test {
protected:
    Hotels() {
        assets.write("HotelsData/hotel_1.json", kHotelOne);
        assets.write("HotelsData/hotel_2.json", R"({"id":2,"hotelName":"Lodge"})");
        harness = std::make_unique<EngineHarness>(assets.str());
        hotels = &harness->engine().createObject("hotels").addComponent<HotelDataController>();
    }
    tables_test::TableAssets assets;
    std::unique_ptr<EngineHarness> harness;
    HotelDataController* hotels = nullptr;
};

}  // namespace

TEST_F(Hotels, LoadsEveryHotelAndFlattensItsItems) {
    ASSERT_EQ(hotels->hotelsData.size(), 2u);
    auto* one = hotels->GetHotelDataById(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->requirement, 12);
    EXPECT_EQ(one->sceneName, "Hotel_1");
    EXPECT_EQ(hotels->GetHotelDataById(2)->requirement, 10);  // default
    EXPECT_EQ(hotels->GetHotelDataById(3), nullptr);
    EXPECT_EQ(hotels->roomsData.size(), 1u);
    EXPECT_EQ(hotels->machinesData.size(), 2u);
    // Hotel 2 has no tipData in its text but still contributes a tip table.
    EXPECT_EQ(hotels->tipsData.size(), 2u);  // one per hotel
    auto* station = hotels->GetMachineDataById(501);
    ASSERT_TRUE(station);
    // The station's text has no hotel id; loading fills it in from the hotel that contains it.
    EXPECT_EQ(station->hotelId, 1);
    EXPECT_EQ(station->count, (std::vector<int>{2, 3}));
    EXPECT_EQ(station->upgradeGem, (std::vector<int>(5, 0)));
    EXPECT_EQ(station->level, 1);
    EXPECT_EQ(hotels->GetMachineDataById(502)->activeTimes, (std::vector<float>{8, 9}));
    EXPECT_EQ(hotels->GetMachineDataById(501)->activeTimes, (std::vector<float>(5, 0)));
    EXPECT_EQ(hotels->GetTipDataByHotelId(1)->greenTips, (std::vector<int>{3, 4}));
    EXPECT_EQ(hotels->GetTipDataByHotelId(1)->hotelId, 1);
    EXPECT_EQ(hotels->GetTipDataByHotelId(9), nullptr);
    EXPECT_EQ(hotels->GetIngredientById(601)->golds, (std::vector<int>{4, 5}));
    // Levels count from 1, so level 2 reads the second entry, 12. Level 3 is past the end of the
    // two values and returns the fallback given as the last argument.
    EXPECT_EQ(ValueAtLevel(hotels->GetRoomDataById(501)->ordersWaitTime, 2), 12);
    EXPECT_EQ(ValueAtLevel(hotels->GetRoomDataById(501)->ordersWaitTime, 3, -1), -1);
}

TEST_F(Hotels, ItemLookupSearchesRoomsFirstAndListsAllKinds) {
    // Id 501 belongs to both a room and a station, and the cast below shows that the room is
    // found. Code that needs the station has to call GetMachineDataById.
    ItemData* item = hotels->GetItemDataById(501);
    ASSERT_TRUE(item);
    EXPECT_NE(dynamic_cast<RoomData*>(item), nullptr);
    EXPECT_NE(dynamic_cast<TipData*>(hotels->GetItemDataById(2001999)), nullptr);
    EXPECT_EQ(hotels->GetItemDataById(42), nullptr);
    auto all = hotels->GetAllItem();
    ASSERT_EQ(all.size(), 6u);  // room, ingredient, two stations, two tip tables
    EXPECT_NE(dynamic_cast<RoomData*>(all[0]), nullptr);
    EXPECT_NE(dynamic_cast<IngredientData*>(all[1]), nullptr);
    EXPECT_NE(dynamic_cast<MachineData*>(all[2]), nullptr);
    EXPECT_NE(dynamic_cast<TipData*>(all[5]), nullptr);
    // One entry per item, so id 501 appears twice here, once for the room and once for the
    // station.
    EXPECT_EQ(hotels->StartingItems().size(), 6u);
}

// At level 5 item 501 is owned at 1 and recommended at 2, so it is the one returned, while 502
// already has its 3. GetUpgradeProgress looks only at entries for exactly the given level, but
// GetItemRecommendLevel takes the latest entry reached: for 501 that is 1 at level 4, before any
// entry applies, 2 at level 7 and 4 at level 30.
TEST_F(Hotels, UpgradeRecommendations) {
    std::vector<ItemState> owned{ItemState(501, 1), ItemState(502, 3)};
    auto progress = hotels->GetUpgradeProgress(1, 5, owned);
    ASSERT_TRUE(progress);
    EXPECT_EQ((*progress)[0], 501);
    EXPECT_EQ((*progress)[1], 2);
    EXPECT_FALSE(hotels->GetUpgradeProgress(1, 6, owned));          // exact level only
    EXPECT_FALSE(hotels->GetUpgradeProgress(1, 5, std::vector<ItemState>{ItemState(501, 2), ItemState(502, 3)}));  // already there
    EXPECT_FALSE(hotels->GetUpgradeProgress(1, 5, std::vector<ItemState>{}));             // not owned
    EXPECT_FALSE(hotels->GetUpgradeProgress(2, 5, owned));          // no recommendations
    EXPECT_EQ(hotels->GetItemRecommendLevel(501, 1, 4), 1);
    EXPECT_EQ(hotels->GetItemRecommendLevel(501, 1, 7), 2);
    EXPECT_EQ(hotels->GetItemRecommendLevel(501, 1, 30), 4);
    EXPECT_EQ(hotels->GetItemRecommendLevel(502, 1, 30), 3);
    EXPECT_EQ(hotels->GetItemRecommendLevel(501, 9, 30), 1);

    HotelData bad;
    bad.upgradeRecommends = "5_501_2-5_x_3";
    // A part that is no number and an entry with a part missing both throw, so a bad text is not
    // read as a shorter list.
    EXPECT_THROW(bad.Recommends(), std::invalid_argument);
    bad.upgradeRecommends = "5_501";
    EXPECT_THROW(bad.Recommends(), std::invalid_argument);
}

TEST_F(Hotels, CoinBonusCountdown) {
    // Never taken: the stamp reads 0 and the bonus is long available.
    EXPECT_EQ(hotels->getTimeStartCountDownBonus(1), 0);
    // The result is stamp + 14400 - now, in seconds. With a stamp of 0 and the real clock as now
    // it is far below zero, and a result below zero means the wait is over.
    EXPECT_LT(hotels->getTimeCountDown(1), -8e8);
    hotels->SetTimeStartCountDownBonus(1, 800000000.25);
    EXPECT_EQ(engine::Prefs::get().getString("TimeStartCountDownBonus_Map_1"), "800000000.25");
    EXPECT_DOUBLE_EQ(hotels->getTimeStartCountDownBonus(1), 800000000.25);
    // 400 seconds into the 14400 second wait, 14000 are left. Passing now explicitly keeps the
    // result independent of the real clock.
    EXPECT_DOUBLE_EQ(hotels->getTimeCountDown(1, 800000000.25 + 400), 14000);
    engine::Prefs::get().setString("TimeStartCountDownBonus_Map_2", "yesterday");
    EXPECT_EQ(hotels->getTimeStartCountDownBonus(2), 0);
}

// The three bad texts are one cut short, one empty, and one whose rooms member is an object
// instead of a list. Each costs only its own hotel and one log entry. Hotel 5 ends up at index 1,
// so a position in hotelsData says nothing about the id.
TEST(HotelTexts, MalformedMissingAndEmptyHotelsAreLoggedAndSkipped) {
    tables_test::TableAssets assets;
    assets.write("HotelsData/hotel_1.json", R"({"id":1,"rooms":[{"id":11}]})");
    assets.write("HotelsData/hotel_2.json", "{\"id\":2,");
    assets.write("HotelsData/hotel_3.json", "");
    assets.write("HotelsData/hotel_4.json", R"({"id":4,"rooms":{"id":1}})");
    assets.write("HotelsData/hotel_5.json", R"({"id":5})");
    EngineHarness h(assets.str());
    auto& hotels = h.engine().createObject("hotels").addComponent<HotelDataController>();
    ASSERT_EQ(hotels.hotelsData.size(), 2u);
    EXPECT_EQ(hotels.hotelsData[0]->id, 1);
    EXPECT_EQ(hotels.hotelsData[1]->id, 5);
    EXPECT_TRUE(hotels.hotelsData[1]->rooms.empty());
    for (const char* name : {"hotel_2", "hotel_3", "hotel_4"}) EXPECT_EQ(h.log().count(name), 1u) << name;
}

// A remote text replaces the built-in hotel of the same name only if it parses. The second load
// shows that the tables are rebuilt by each call, with the remote hotel now in the first place.
TEST(HotelTexts, AMalformedRemoteTextFallsBackToTheBuiltinAsset) {
    tables_test::TableAssets assets;
    assets.write("HotelsData/hotel_1.json", R"({"id":1,"hotelName":"Built in"})");
    EngineHarness h(assets.str());
    auto& hotels = h.engine().createObject("hotels").addComponent<HotelDataController>();
    hotels.LoadHotelTexts({{"hotel_1", std::string("{broken")}});
    ASSERT_EQ(hotels.hotelsData.size(), 1u);
    EXPECT_EQ(hotels.hotelsData[0]->hotelName, "Built in");
    EXPECT_EQ(h.log().count("remote text does not parse"), 1u);
    hotels.LoadHotelTexts({{"hotel_1", std::string(R"({"id":1,"hotelName":"Remote"})")}});
    EXPECT_EQ(hotels.hotelsData[0]->hotelName, "Remote");
}

TEST(HotelTexts, NoHotelFolderGivesOneErrorAndEmptyTables) {
    tables_test::TableAssets assets;
    EngineHarness h(assets.str());
    auto& hotels = h.engine().createObject("hotels").addComponent<HotelDataController>();
    EXPECT_TRUE(hotels.hotelsData.empty());
    EXPECT_EQ(hotels.GetHotelDataById(1), nullptr);
    EXPECT_EQ(h.log().count("no hotel text"), 1u);
}

// A coin bonus stamped after now (a clock put back) counts as taken now: the wait is one full
// interval and the stamp is stored again; a text that is no finite number reads as 0 (available).
TEST_F(Hotels, CoinBonusStampsAfterNowOrNoNumber) {
    // A fixed time makes the expected values exact. A stamp 400 days ahead, or 1e308, which is
    // still finite, gives the full 14400. Texts read as 0 give 14400 - now: 1e999 is too large for
    // a double, and trailing letters spoil an otherwise good number.
    const double now = 852026400;
    struct Case { std::string stored; double left; };
    for (const auto& c : {Case{std::to_string(now + 86400 * 400), 14400}, Case{"1e308", 14400}, Case{"inf", 14400 - now},
                          Case{"nan", 14400 - now}, Case{"1e999", 14400 - now}, Case{"852026400junk", 14400 - now}}) {
        engine::Prefs::get().setString("TimeStartCountDownBonus_Map_1", c.stored);
        EXPECT_DOUBLE_EQ(hotels->getTimeCountDown(1, now), c.left) << c.stored;
        EXPECT_LE(hotels->getTimeStartCountDownBonus(1), now) << c.stored;
        // This fails if the corrected stamp was not stored: a stamp still in the future would
        // count as taken now again and give 14400 instead of 14300.
        EXPECT_DOUBLE_EQ(hotels->getTimeCountDown(1, now + 100), c.left - 100) << c.stored;  // and it runs down
        EXPECT_LE(harness->log().count("unreadable coin-bonus stamp \"" + c.stored + "\""), 1u) << c.stored;  // dropped once
    }
}
