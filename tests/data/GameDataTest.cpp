/*
 * Checks a player's save record: what a new one holds, the JSON text it writes, what reading such
 * a text accepts, and how a loaded record is merged with the game tables. Two builders feed the
 * cases: one makes a small SaveTables, the other uses it to build a GameData with its lists
 * filled, so that a lost or misplaced member shows as a difference. The writing tests go through
 * toJson, the JSON library and fromJson. The merge tests set lists on a default record, call
 * UpdateGamedata and compare the lists afterwards, including their order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "data/GameData.h"
#include "data/tables/HotelData.h"

using game::BoostState;
using game::GameData;
using game::ItemState;
using game::SaveTables;

namespace {

// Leaves hotelLevels untouched, so a test of the per-hotel level limit has to fill it in itself.
// The gift box text is already compact, which lets tests look for it unchanged in the saved JSON.
SaveTables tables(std::vector<ItemState> items, std::vector<int> boosts, size_t hotels) {
    SaveTables t;
    t.items = std::move(items);
    t.boostIds = std::move(boosts);
    t.hotelCount = hotels;
    t.giftBoxJson = R"({"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[]}]})";
    return t;
}

// Each call builds a new record with the same contents, which lets a test compare a record that
// was saved earlier with an equal one that never was. Values are chosen to differ from those of a
// new record, for example 3 hearts instead of 5, so a member that is skipped on writing or reading
// cannot match by chance.
GameData fullRecord() {
    GameData d(tables({{11, 1}, {12, 2}}, {1000000, 2000000}, 2), 812345678.123456789);
    d.heart = 3;
    d.unlimitedHeartDuration = 3600;
    d.coin = 1234;
    d.gem = 56;
    d.lostCount = 2;
    // The sum is 0.30000000000000004 as a double, not 0.3. It needs 17 significant digits in the
    // text, so a writer that rounds to fewer reads back as a different number.
    d.unlimitedHeartTimeStamp = 0.1 + 0.2;
    d.boosts[0] = BoostState(1000000, 0, false);
    d.items[1].timeStamp = 812345000.5;
    d.tutorialsData = {1, 2, 300001};
    d.dayPlayed = {20260302, 20260303};
    d.hasSubscribe = true;
    d.GamePlayedCount = 17;
    game::EventProgress e(300001, 7, 48, 812000000.25);
    e.rewardProgress = {1, 0};
    e.milestone = 1;
    d.eventProgresses = {e};
    d.missionProgresses = {game::MissionProgress(13, 4, game::MissionType::Daily, 61)};
    d.packsHaveBuy = {"starter"};
    // Floats of this size are 64 apart, and 812345600 is 64 times 12692900, so the literal is held
    // exactly.
    d.progressSales = {game::ProgressSale{2, 1, 812345600.0f, {1, 1, 1, 2, 3, 3, 4}}};
    d.skins = {0, 2};
    d.haveUnlockInstantUpgrade = true;
    d.levelsDoneByHotel = {10, 3};
    return d;
}

// The second constructor argument becomes both the heart stamp and the first-day stamp, while the
// unlimited-heart stamp stays 0. The tables give the rest: boosters start with quantity 3 and
// their first-time flag set, items take the table level, and a hotel count of 3 gives three zeros
// in levelsDoneByHotel.
TEST(GameDataRecord, NewRecordHoldsTheStartingValues) {
    GameData d(tables({{11, 2}, {12, 1}}, {1000000, 3000000}, 3), 42.5);
    EXPECT_EQ(d.heart, 5);
    EXPECT_EQ(d.coin, 0);
    EXPECT_EQ(d.gem, 0);
    EXPECT_DOUBLE_EQ(d.heartTimeStamp, 42.5);
    EXPECT_DOUBLE_EQ(d.firstDayTimeStamp, 42.5);
    EXPECT_DOUBLE_EQ(d.unlimitedHeartTimeStamp, 0);
    EXPECT_EQ(d.boosts, (std::vector<BoostState>{{1000000, 3, true}, {3000000, 3, true}}));
    EXPECT_EQ(d.items, (std::vector<ItemState>{{11, 2}, {12, 1}}));
    EXPECT_EQ(d.skins, std::vector<int>{0});
    EXPECT_EQ(d.skinsMaleUnlock, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(d.skinsFemaleUnlock, d.skinsMaleUnlock);
    EXPECT_EQ(d.levelsDoneByHotel, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(d.giftBoxData, R"({"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[]}]})");
}

TEST(GameDataRecord, JsonIsCompactWithMembersInRecordOrder) {
    std::string text = fullRecord().toJson();
    // Works as a check for compact form because no string in this record contains a space.
    EXPECT_EQ(text.find(' '), std::string::npos);
    // With a start position of 0, rfind can match only at the beginning, so this is a starts-with
    // test.
    EXPECT_EQ(text.rfind("{\"heart\":3,\"unlimitedHeartDuration\":3600,\"coin\":1234,", 0), 0u);
    // ordered_json keeps members in the order they stand in the text. The plain json type sorts
    // its keys and would hide a wrong order.
    auto j = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "heart", "unlimitedHeartDuration", "coin", "gem", "lostCount", "heartTimeStamp",
                        "unlimitedHeartTimeStamp", "firstDayTimeStamp", "boosts", "items", "tutorialsData",
                        "dayPlayed", "hasSubscribe", "GamePlayedCount", "eventProgresses", "missionProgresses",
                        "giftBoxData", "packsHaveBuy", "progressSales", "skins", "skinsMaleUnlock",
                        "skinsFemaleUnlock", "haveUnlockInstantUpgrade", "levelsDoneByHotel"}));
    EXPECT_NE(text.find(R"({"id":1000000,"quantity":0,"firstTime":false})"), std::string::npos);
    EXPECT_NE(text.find(R"({"id":12,"level":2,"timeStamp":812345000.5})"), std::string::npos);
    // The 48 given to the EventProgress constructor is written as lifeTime 172800, which is 48
    // times 3600: hours go in and seconds come out.
    EXPECT_NE(text.find(R"({"id":300001,"progress":7,"milestone":1,"rewardProgress":[1,0],"lifeTime":172800,)"
                        R"("firstSpawn":812000000.25,"isDone":false})"),
              std::string::npos);
    EXPECT_NE(text.find(R"({"id":13,"type":0,"progress":4,"time":61,"isDone":false})"), std::string::npos);
    EXPECT_NE(text.find(R"("giftBoxData":{"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[]}]})"), std::string::npos);
}

TEST(GameDataRecord, RoundTripKeepsEveryFieldAndFullPrecision) {
    GameData d = fullRecord();
    GameData back = GameData::fromJson(d.toJson());
    EXPECT_EQ(back, d);
    // EXPECT_EQ compares the doubles exactly, whereas EXPECT_DOUBLE_EQ would let a difference of a
    // few units in the last place pass.
    EXPECT_EQ(back.unlimitedHeartTimeStamp, 0.1 + 0.2);  // bit for bit
    EXPECT_EQ(back.toJson(), d.toJson());
}

// The text is written directly, not through a JSON tree: it must be what the JSON library writes
// for the same values, so parsing and dumping it again gives the same bytes.
TEST(GameDataRecord, TextIsTheJsonLibrarysOwnCompactForm) {
    GameData d = fullRecord();
    // This stamp and the next go to the ends of the double range: a huge negative value, and the
    // smallest positive one, which a careless conversion would turn into 0.
    d.heartTimeStamp = -1e300;
    d.firstDayTimeStamp = 5e-324;
    // A whole number in a double member must keep its fraction part, as 3.0. Written as 3 it would
    // parse as an integer and the library would dump it as 3.
    d.items[0].timeStamp = 3.0;
    // This is the lowest int. It is spelled as a subtraction because 2147483648 alone does not fit
    // an int.
    d.coin = -2147483647 - 1;
    d.progressSales[0].timeStamp = 0.1f;
    // Covers the kinds of string content a writer has to tell apart: plain text, characters that
    // need a backslash, control characters, multi-byte UTF-8 that stays as it is, bytes that are
    // not UTF-8, and an empty string.
    d.packsHaveBuy = {"plain", "quote\" and \\ back", "tab\tnew\nline\x01", "caf\xc3\xa9 \xe2\x82\xac", "bad \xff\xfe byte", ""};
    d.missionProgresses.push_back(game::MissionProgress(14, 1, static_cast<game::MissionType>(2), 366));
    d.eventProgresses.clear();
    const std::string text = d.toJson();
    const auto tree = nlohmann::ordered_json::parse(text);
    // The arguments ask for no indentation, leave non-ASCII characters unescaped and replace
    // invalid bytes. Other settings would give a different text for the same values.
    EXPECT_EQ(tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), text);
    EXPECT_EQ(tree["packsHaveBuy"][4], "bad \xef\xbf\xbd\xef\xbf\xbd byte");  // replaced, as the library does
    EXPECT_NE(text.find(R"("items":[{"id":11,"level":1,"timeStamp":3.0},)"), std::string::npos);
    EXPECT_NE(text.find(R"("eventProgresses":[],)"), std::string::npos);
    GameData back = GameData::fromJson(text);
    // Only single members are compared here, not the whole record: the two invalid bytes were
    // replaced on writing, so packsHaveBuy[4] cannot come back as it was.
    EXPECT_EQ(back.packsHaveBuy[1], d.packsHaveBuy[1]);
    EXPECT_EQ(back.heartTimeStamp, d.heartTimeStamp);
    EXPECT_EQ(back.firstDayTimeStamp, d.firstDayTimeStamp);
    EXPECT_EQ(back.progressSales, d.progressSales);
    EXPECT_EQ(back.missionProgresses, d.missionProgresses);
}

// The gift box member holds JSON as text and is placed in the record as an object. Spaces inside
// it are dropped on writing, and a text that does not parse is written as kEmptyGiftBoxes, so the
// record stays valid JSON. The first toJson call matters: the later changes must show although the
// old text was already written once.
TEST(GameDataRecord, GiftBoxTextChangedAfterASaveIsWrittenAnew) {
    GameData d = fullRecord();
    EXPECT_NE(d.toJson().find(R"("giftBoxData":{"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[]}]})"), std::string::npos);
    d.giftBoxData = R"({ "arrGiftBoxHotel" : [ ] })";
    EXPECT_NE(d.toJson().find(R"("giftBoxData":{"arrGiftBoxHotel":[]})"), std::string::npos);
    d.giftBoxData = "not json";
    EXPECT_NE(d.toJson().find(std::string("\"giftBoxData\":") + GameData::kEmptyGiftBoxes), std::string::npos);
}

// A change of the record after a save, made in place on the lists a save keeps the text of.
struct ListChange {
    const char* name;
    std::function<void(GameData&)> change;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside the type. It makes a
// failure show the case name instead of raw bytes.
void PrintTo(const ListChange& c, std::ostream* os) { *os << c.name; }

class ListChangedAfterASave : public ::testing::TestWithParam<ListChange> {};

// The record written after the change is the one a record that was never written before writes.
TEST_P(ListChangedAfterASave, IsWrittenAsIfTheRecordWereWrittenForTheFirstTime) {
    GameData saved = fullRecord();
    // This write has to come before the change, since it is what gives the record earlier text to
    // reuse. The fresh record must not be written until after its change.
    const std::string before = saved.toJson();
    GameData fresh = fullRecord();
    GetParam().change(saved);
    GetParam().change(fresh);
    const std::string after = saved.toJson();
    EXPECT_EQ(after, fresh.toJson());
    // Proves that the edit reaches the text at all; otherwise the comparison above could pass with
    // both records unchanged.
    EXPECT_NE(after, before);
    EXPECT_EQ(saved.toJson(), after) << "written again unchanged";
}

// The cases cover edits of one value, of a nested list, and of a list's length.
// ItemStampToNegativeZero is the subtle one: -0.0 == 0.0 is true although the two are written
// differently, so finding changes with == would keep the old text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListChangedAfterASave,
    ::testing::Values(
        ListChange{"BoostQuantity", [](GameData& d) { d.boosts[1].quantity = 9; }},
        ListChange{"ItemLevel", [](GameData& d) { d.items[0].level = 4; }},
        ListChange{"ItemStampToNegativeZero", [](GameData& d) { d.items[0].timeStamp = -0.0; }},
        ListChange{"ItemAdded", [](GameData& d) { d.items.emplace_back(13, 1); }},
        ListChange{"ItemsCleared", [](GameData& d) { d.items.clear(); }},
        ListChange{"TutorialAdded", [](GameData& d) { d.tutorialsData.push_back(7); }},
        ListChange{"DayPlayedChanged", [](GameData& d) { d.dayPlayed[1] = 20260304; }},
        ListChange{"EventRewardProgress", [](GameData& d) { d.eventProgresses[0].rewardProgress[1] = 1; }},
        ListChange{"EventFirstSpawn", [](GameData& d) { d.eventProgresses[0].firstSpawn += 0.5; }},
        ListChange{"MissionProgress", [](GameData& d) { d.missionProgresses[0].progress = 5; }},
        ListChange{"PackBoughtRenamed", [](GameData& d) { d.packsHaveBuy[0] = "vip"; }},
        ListChange{"SaleStamp", [](GameData& d) { d.progressSales[0].timeStamp = 1.5f; }},
        ListChange{"SalePacks", [](GameData& d) { d.progressSales[0].packs.pop_back(); }},
        ListChange{"SkinsCleared", [](GameData& d) { d.skins.clear(); }},
        ListChange{"MaleSkinUnlocked", [](GameData& d) { d.skinsMaleUnlock.push_back(3); }},
        ListChange{"FemaleSkinUnlocked", [](GameData& d) { d.skinsFemaleUnlock.push_back(4); }},
        ListChange{"LevelDone", [](GameData& d) { ++d.levelsDoneByHotel[1]; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Absent members take the values of a default record, not of a new one: heart reads 0 here, not 5,
// and skins stay empty. A null counts as absent, and the same holds inside list entries, where a
// booster with only an id gets quantity 0 and no first-time flag.
TEST(GameDataRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    GameData d = GameData::fromJson(R"({"coin":7,"future":{"x":[1,2]},"boosts":[{"id":1000000}],"gem":null})");
    EXPECT_EQ(d.coin, 7);
    EXPECT_EQ(d.heart, 0);
    EXPECT_EQ(d.gem, 0);
    EXPECT_TRUE(d.items.empty());
    EXPECT_TRUE(d.skins.empty());
    EXPECT_EQ(d.boosts, (std::vector<BoostState>{{1000000, 0, false}}));
    EXPECT_EQ(d.giftBoxData, GameData::kEmptyGiftBoxes);
}

// The JSON library's own exceptions do not derive from std::runtime_error, so fromJson has to turn
// them into one. Besides broken text, the cases cover a wrong type at the top or in a member, and
// numbers too large for an int: 4294967296 is 2 to the power 32 and would become 0 if cut to 32
// bits.
TEST(GameDataRecord, TextThatIsNotARecordThrows) {
    for (const char* bad : {"", "not json", "[1,2]", "42", R"({"heart":"five"})", R"({"heart":1e20})",
                            R"({"heart":4294967296})", R"({"boosts":{"id":1}})", R"({"items":[3]})",
                            R"({"hasSubscribe":1})", R"({"packsHaveBuy":[1]})", R"({"giftBoxData":[]})", "{\"coin\":1"}) {
        EXPECT_THROW(GameData::fromJson(bad), std::runtime_error) << bad;
    }
}

// ---- merge ----

struct MergeCase {
    const char* name;
    std::vector<ItemState> saved;
    std::vector<ItemState> table;
    std::vector<ItemState> merged;
};

void PrintTo(const MergeCase& c, std::ostream* os) { *os << c.name; }

class ItemMerge : public ::testing::TestWithParam<MergeCase> {};

TEST_P(ItemMerge, FollowsTheTables) {
    GameData d;
    d.items = GetParam().saved;
    d.UpdateGamedata(tables(GetParam().table, {}, 0));
    EXPECT_EQ(d.items, GetParam().merged);
}

// For each table item the result has the higher of the saved and table levels, and the saved stamp
// survives only if the saved level is at least the table's. With table level 2, saved entries at
// level 4 and then 3 give 3, because the later qualifying entry replaces the earlier one even when
// it is lower. An id listed twice in the table keeps its first position and the higher level, so 5
// at levels 1 and 3 becomes one entry at 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ItemMerge,
    ::testing::Values(
        MergeCase{"higher_saved_level_kept_with_stamp", {{1, 3, 99.5}}, {{1, 2}}, {{1, 3, 99.5}}},
        MergeCase{"lower_saved_level_raised_and_stamp_dropped", {{1, 1, 99.5}}, {{1, 2}}, {{1, 2, 0}}},
        MergeCase{"equal_level_keeps_stamp", {{1, 2, 5}}, {{1, 2}}, {{1, 2, 5}}},
        MergeCase{"unknown_id_dropped", {{1, 2}, {77, 4}}, {{1, 1}}, {{1, 2}}},
        MergeCase{"new_table_item_at_table_level", {{1, 4}}, {{1, 1}, {2, 3}}, {{1, 4}, {2, 3}}},
        MergeCase{"table_order_wins", {{2, 2}, {1, 2}}, {{1, 1}, {2, 1}}, {{1, 2}, {2, 2}}},
        MergeCase{"last_qualifying_saved_item_wins", {{1, 4, 1}, {1, 3, 2}}, {{1, 2}}, {{1, 3, 2}}},
        MergeCase{"shared_table_id_kept_once_with_higher_level", {}, {{5, 1}, {6, 1}, {5, 3}}, {{5, 3}, {6, 1}}},
        MergeCase{"shared_table_id_equal_levels_keep_first", {}, {{5, 2}, {5, 2}}, {{5, 2}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Boosters merge differently from items: saved entries stay in place even when the table does not
// know them, and new ones go to the end with quantity 3. A saved quantity of 0 is not refilled.
TEST(BoostMerge, AddsMissingTableBoostersAndKeepsSavedEntries) {
    GameData d;
    d.boosts = {{1000000, 0, false}, {2000000, 9, false}};
    d.UpdateGamedata(tables({}, {1000000, 2000000, 3000000}, 0));
    EXPECT_EQ(d.boosts, (std::vector<BoostState>{{1000000, 0, false}, {2000000, 9, false}, {3000000, 3, true}}));

    // A shrunk table leaves the saved list untouched.
    d.UpdateGamedata(tables({}, {1000000}, 0));
    EXPECT_EQ(d.boosts.size(), 3u);

    // As many saved entries as the table, but one id replaced: the new id is still added.
    GameData e;
    e.boosts = {{1000000, 1, false}, {9000000, 2, false}};
    e.UpdateGamedata(tables({}, {1000000, 2000000}, 0));
    EXPECT_EQ(e.boosts, (std::vector<BoostState>{{1000000, 1, false}, {9000000, 2, false}, {2000000, 3, true}}));
}

// Hotels are added with 0 levels done until the list is as long as the table. Skin 0 is appended
// only if it is absent, so the second merge does not add it again.
TEST(HotelAndSkinMerge, AppendsMissingHotelsAndOutfitZero) {
    GameData d;
    d.levelsDoneByHotel = {10};
    d.skins = {3};
    d.UpdateGamedata(tables({}, {}, 2));
    EXPECT_EQ(d.levelsDoneByHotel, (std::vector<int>{10, 0}));
    EXPECT_EQ(d.skins, (std::vector<int>{3, 0}));
    d.UpdateGamedata(tables({}, {}, 1));  // never shortened
    EXPECT_EQ(d.levelsDoneByHotel, (std::vector<int>{10, 0}));
    EXPECT_EQ(d.skins, (std::vector<int>{3, 0}));
}

// With 30 levels per hotel, 30 is the highest count accepted, while 31 and -1 are refused. A
// record may list more hotels than the tables as long as the extra counts are 0, which is why {0,
// 0, 0} passes and {3, 0, 1} throws.
TEST(HotelProgressCheck, ACountNoHotelCanHoldIsRefused) {
    struct Case { std::vector<int> done; bool ok; };
    const Case cases[] = {
        {{30, 30}, true},  {{0, 0, 0}, true},    {{31, 0}, false}, {{2147483647, 0}, false},
        {{-1, 0}, false},  {{3, 0, 1}, false},   {{3, 31}, false},
    };
    auto t = tables({}, {}, 2);
    t.hotelLevels = {30, 30};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.done));
        GameData d;
        d.levelsDoneByHotel = c.done;
        if (c.ok) EXPECT_NO_THROW(d.UpdateGamedata(t));
        else EXPECT_THROW(d.UpdateGamedata(t), std::runtime_error);
    }
}

// Items are grouped by kind across all hotels, not hotel by hotel. Rooms and tips come out at
// level 1 whatever their table says: the room's 3 and the tip's 5 are set here to show they are
// ignored.
TEST(SaveTablesItems, StationsAndIngredientsAtTableLevelThenRoomsAndTipsAtOne) {
    auto hotel = [](int id, int base) {
        auto h = std::make_shared<game::HotelData>();
        h->id = id;
        auto room = std::make_shared<game::RoomData>();
        room->id = base + 1;
        room->level = 3;
        auto ingredient = std::make_shared<game::IngredientData>();
        ingredient->id = base + 2;
        ingredient->level = 2;
        auto machine = std::make_shared<game::MachineData>();
        machine->id = base + 3;
        machine->level = 4;
        h->rooms = {room};
        h->ingredients = {ingredient};
        h->machines = {machine};
        // tipData exists as soon as the hotel is created, unlike the lists above, which are filled
        // here. Hotel 1 gets id 2000999 + 1000 = 2001999.
        h->tipData->id = 2000999 + 1000 * id;
        h->tipData->level = 5;
        return h;
    };
    auto items = SaveTables::ItemsOf({hotel(1, 100), hotel(2, 200)});
    EXPECT_EQ(items, (std::vector<ItemState>{{103, 4}, {203, 4}, {102, 2}, {202, 2}, {101, 1}, {201, 1},
                                             {2001999, 1}, {2002999, 1}}));
}

// With a repeated id the first entry is returned, so item 1 has level 2 and not 3.
TEST(GameDataLookups, FirstMatchOrNullAndTotalLevel) {
    GameData d;
    d.items = {{1, 2}, {1, 3}};
    d.boosts = {{5, 1, false}};
    d.levelsDoneByHotel = {10, 4, 1};
    ASSERT_NE(d.GetItem(1), nullptr);
    EXPECT_EQ(d.GetItem(1)->level, 2);
    EXPECT_EQ(d.GetItem(2), nullptr);
    EXPECT_EQ(d.GetBoost(6), nullptr);
    EXPECT_EQ(d.GetTotalLevel(), 15);
    // The true sum is 4294967299, which would wrap to 3 in 32 bits. It is added up in a wider type
    // and then limited to the largest int.
    d.levelsDoneByHotel = {2147483647, 2147483647, 5};  // summed in 64 bits
    EXPECT_EQ(d.GetTotalLevel(), 2147483647);
}

}  // namespace
