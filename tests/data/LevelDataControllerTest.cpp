/*
 * Checks how a player's progress, given as levels done per hotel, is turned into the level to play
 * next, and how level records are loaded. The fixture writes level files for two hotels and adds
 * the hotel and level controllers to one engine object; the hotel's requirement decides when the
 * next hotel opens. Progress is passed to the queries directly or comes from a source function set
 * on the controller. The later tests cover the record cache, remote texts that replace built-in
 * levels, and the parser with its defaults and range checks.
 */
#include <gtest/gtest.h>

#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "platform/firebase/RemoteConfig.h"
#include "support/EngineHarness.h"
#include "TableAssets.h"

using namespace game;
using testing_support::EngineHarness;

namespace {

// Two hotels of 30 levels each, requirement 10.
class LevelProgress : public ::testing::Test {
protected:
    // All files are in place before the harness starts and the controllers are added, since the
    // level counts are taken from these files.
    LevelProgress() {
        for (int h = 1; h <= 2; ++h) {
            assets.writeHotel(h, 10, "Hotel " + std::to_string(h));
            for (int l = 1; l <= 30; ++l) assets.writeLevel(h, l);
        }
        harness = std::make_unique<EngineHarness>(assets.str());
        auto& object = harness->engine().createObject("tables");
        hotels = &object.addComponent<HotelDataController>();
        levels = &object.addComponent<LevelDataController>();
    }
    // Declared before the harness so that it is destroyed after the engine that reads from it. The
    // two pointers belong to the engine's object and are valid only while the harness lives.
    tables_test::TableAssets assets;
    std::unique_ptr<EngineHarness> harness;
    HotelDataController* hotels = nullptr;
    LevelDataController* levels = nullptr;
};

// Progress per hotel, and the chapter and level id that should be offered for it.
struct LatestCase {
    std::vector<int> done;
    int chapter, level;
};

}  // namespace

TEST_F(LevelProgress, MaxLevelsComeFromTheLevelAssets) {
    EXPECT_EQ(levels->maxLevels, (std::vector<int>{30, 30}));
    EXPECT_EQ(hotels->hotelsData.size(), 2u);
}

// The last hotel with any progress is looked at first. If its count has reached the requirement
// and another hotel follows, that next hotel opens at level 1; otherwise the answer is the level
// after the count, limited to 30. So {9, 0} gives level 10 of hotel 1, {10, 0} gives level 1 of
// hotel 2, and {25, 3} gives level 4 of hotel 2. An empty or negative record counts as no
// progress.
TEST_F(LevelProgress, LatestLevelOverATableOfProgress) {
    const LatestCase cases[] = {
        {{}, 1, 1},          // no record yet
        {{0, 0}, 1, 1},      // fresh save
        {{9, 0}, 1, 10},
        {{10, 0}, 2, 1},     // requirement reached: the next hotel opens
        {{10, 1}, 2, 2},
        {{25, 3}, 2, 4},     // the highest hotel with progress decides
        {{30, 29}, 2, 30},
        {{30, 30}, 2, 30},   // game complete: the last level
        {{30, 31}, 2, 30},   // over-counted by replays: still the last level
        {{31, 0}, 2, 1},
        {{-4, 0}, 1, 1},
        {{10}, 2, 1},        // a record with fewer hotels than the tables
    };
    for (const auto& c : cases) {
        auto latest = levels->GetLatestLevel(c.done);
        // An assertion, because the lines below read through the pointer.
        ASSERT_NE(latest, nullptr) << ::testing::PrintToString(c.done);
        EXPECT_EQ(latest->chapter, c.chapter) << ::testing::PrintToString(c.done);
        EXPECT_EQ(latest->id, c.level) << ::testing::PrintToString(c.done);
    }
}

// A level counts only if its number is the hotel's done count plus one and the level exists. With
// 4 done in hotel 2, level 5 qualifies. With 30 done the next would be 31, which is refused, so a
// caller that adds progress only on true cannot exceed the last level.
TEST_F(LevelProgress, ReplaysNeverPushProgressPastTheLastLevel) {
    // Only the hotel's next unfinished level counts towards its progress.
    EXPECT_TRUE(levels->IsNextIncompletedLevel(1, 1, {0, 0}));
    EXPECT_TRUE(levels->IsNextIncompletedLevel(2, 5, {30, 4}));
    EXPECT_FALSE(levels->IsNextIncompletedLevel(1, 1, {1, 0}));    // replay
    EXPECT_FALSE(levels->IsNextIncompletedLevel(1, 5, {3, 0}));    // ahead of progress
    EXPECT_FALSE(levels->IsNextIncompletedLevel(2, 30, {30, 30})); // replay of the last level
    EXPECT_FALSE(levels->IsNextIncompletedLevel(2, 31, {30, 30})); // no such level
    EXPECT_FALSE(levels->IsNextIncompletedLevel(3, 1, {30, 30}));  // no such hotel

    // Queries read counts clamped to the hotel's levels.
    LevelDataController::Progress done{31, 40};
    EXPECT_EQ(levels->GetLatestLevelDoneByHotel(1, done), 30);
    // Each hotel is limited before adding: {31, 40} counts as 30 + 30 = 60, not 71.
    EXPECT_EQ(levels->GetCurrentTotalPassedLevel(done), 60);
    // 40 done would point at level 41; the query answers with the last level instead of null.
    auto next = levels->GetNextIncompletedLevel(2, false, done);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->id, 30);
}

TEST_F(LevelProgress, PerHotelQueries) {
    LevelDataController::Progress done{30, 0};
    auto h1 = levels->GetLatestLevelByHotel(1, done);
    auto h2 = levels->GetLatestLevelByHotel(2, done);
    ASSERT_TRUE(h1 && h2);
    // A finished hotel offers its last level again, and one without progress offers level 1.
    EXPECT_EQ(h1->id, 30);
    EXPECT_EQ(h2->id, 1);
    EXPECT_EQ(levels->GetLatestLevelByHotel(3, done), nullptr);
    EXPECT_EQ(levels->GetTotalHotelLevels(2), 30);
    EXPECT_EQ(levels->GetTotalHotelLevels(7), 0);
    EXPECT_EQ(levels->GetLatestLevelDoneByHotel(5, done), 0);
    // Ready means that the count has reached the hotel's requirement, here 10, not that all 30
    // levels are done.
    EXPECT_TRUE(levels->IsReadyToChangeWorld(1, {10, 0}));
    EXPECT_FALSE(levels->IsReadyToChangeWorld(1, {9, 0}));
    EXPECT_TRUE(levels->IsLevelCompleted(1, 12, {12, 0}));
    EXPECT_FALSE(levels->IsLevelCompleted(1, 13, {12, 0}));
    EXPECT_FALSE(levels->IsLevelCompleted(3, 1, {12, 0}));
    // With false the query stays in the given hotel: 12 done gives level 13. With true, further
    // down, it follows the overall latest level, so asking about hotel 1 answers with hotel 2,
    // where 3 done gives level 4.
    auto next = levels->GetNextIncompletedLevel(1, false, {12, 3});
    ASSERT_TRUE(next);
    EXPECT_EQ(next->id, 13);
    auto latest = levels->GetNextIncompletedLevel(1, true, {12, 3});
    ASSERT_TRUE(latest);
    EXPECT_EQ(latest->chapter, 2);
    EXPECT_EQ(latest->id, 4);
    auto max = levels->GetMaxLevelData();
    ASSERT_TRUE(max);
    EXPECT_EQ(max->chapter, 2);
    EXPECT_EQ(max->id, 30);
}

// The source is asked when a query runs without an argument. It has to be set before
// InitCurrentLevel, which works out currentLevel from it: {10, 2} gives level 3 of hotel 2, and 12
// levels passed in total.
TEST_F(LevelProgress, NoArgumentQueriesReadTheProgressSource) {
    EXPECT_EQ(levels->GetLatestLevel()->id, 1);  // no save: no progress
    levels->SetProgressSource([] { return LevelDataController::Progress{10, 2}; });
    levels->InitCurrentLevel();
    ASSERT_TRUE(levels->currentLevel);
    EXPECT_EQ(levels->currentLevel->chapter, 2);
    EXPECT_EQ(levels->currentLevel->id, 3);
    EXPECT_EQ(levels->GetCurrentTotalPassedLevel(), 12);
}

TEST_F(LevelProgress, LevelRecordsAreCachedAndMissingOnesAreNot) {
    auto a = levels->GetLevelData(1, 3);
    auto b = levels->GetLevelData(1, 3);
    ASSERT_NE(a, nullptr);
    // Both calls return the same object, so a change made through one pointer is seen by the other
    // holders too.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(levels->GetLevelData(1, 31), nullptr);
    EXPECT_EQ(levels->levelDatas.count("level_1_31"), 0u);
    // A text that does not parse gives null like an absent file, and it leaves no entry in
    // levelDatas either. Storing null there would make a later lookup find a record that does not
    // exist.
    assets.write("LevelsData/level_1_31.json", "{not json");
    EXPECT_EQ(levels->GetLevelData(1, 31), nullptr);
    EXPECT_TRUE(harness->log().contains("level_1_31"));
    EXPECT_EQ(levels->levelDatas.count("level_1_31"), 0u);
}

// Of the remote values, level_1_3 is good, and level_1_4 and max_level_hint do not parse. Both bad
// ones are logged by key, and neither stops the good one from being used.
TEST(LevelRemoteValues, ReplaceBuiltinLevelsAndSkipMalformedOnes) {
    tables_test::TableAssets assets;
    for (int l = 1; l <= 5; ++l) assets.writeLevel(1, l);
    EngineHarness h(assets.str());
    auto& remote = platform::RemoteConfig::get();
    remote.setServerValues({{"level_1_3", R"({"chapter":1,"id":3,"objective":777,"limitTime":99})"},
                            {"level_1_4", "garbage"},
                            {"max_level_hint", "also garbage"},
                            {"rate_us", "true"}});
    bool done = false;
    // Fetched values take effect only once activated, so activate is called from the fetch
    // callback. The controller is added after both have finished.
    remote.fetch(0, [&](bool, const std::string&) { remote.activate([&](bool) { done = true; }); });
    ASSERT_TRUE(h.runUntil([&] { return done; }, 5));

    auto& levels = h.engine().createObject("levels").addComponent<LevelDataController>();
    auto three = levels.GetLevelData(1, 3);
    ASSERT_TRUE(three);
    EXPECT_EQ(three->objective, 777);
    // Remote records are kept like built-in ones: a second lookup returns the same object.
    EXPECT_EQ(levels.GetLevelData(1, 3).get(), three.get());
    EXPECT_TRUE(h.log().contains("level_1_4"));
    EXPECT_TRUE(h.log().contains("max_level_hint"));
    auto four = levels.GetLevelData(1, 4);  // the built-in record stands in for the malformed one
    ASSERT_TRUE(four);
    EXPECT_EQ(four->objective, 0);
    // Remote texts replace levels that exist and leave the count of 5 level files as it was.
    EXPECT_EQ(levels.maxLevels, (std::vector<int>{5}));
    EXPECT_EQ(levels.latestPassLevel, nullptr);
}

// The empty customer and the empty order show that defaults apply inside list entries too:
// appearDelay is 5 and orderIds is empty. maxQueueCount is absent from the text and reads 4.
TEST(LevelRecord, ParsesEveryFieldAndKeepsDefaults) {
    auto level = LevelData::Parse(R"({"objectiveId":2,"chapter":3,"id":7,"difficulty":1,"limitTime":120,
        "objective":5,"suffix":"x","conditions":[0,2],"orderInterval":2.5,
        "customers":[{"roomId":30101,"follow":1,"preOrder":1,"totalOrder":2,"postOrder":1,"preCheckIn":1,"preCheckOut":1},{}],
        "orders":[{"orderIds":[1,2]},{}]})");
    EXPECT_EQ(level->objectiveId, 2);
    EXPECT_EQ(level->maxQueueCount, 4);
    EXPECT_EQ(level->conditions, (std::vector<int>{0, 2}));
    EXPECT_FLOAT_EQ(level->orderInterval, 2.5f);
    ASSERT_EQ(level->customers.size(), 2u);
    EXPECT_EQ(level->customers[0].roomId, 30101);
    EXPECT_EQ(level->customers[0].preCheckOut, 1);
    EXPECT_FLOAT_EQ(level->customers[0].appearDelay, 5.0f);
    EXPECT_FLOAT_EQ(level->customers[1].appearDelay, 5.0f);
    ASSERT_EQ(level->orders.size(), 2u);
    EXPECT_EQ(level->orders[0].orderIds, (std::vector<int>{1, 2}));
    EXPECT_TRUE(level->orders[1].orderIds.empty());
    // The key is the chapter followed by the id. It names the level asset and the remote value
    // alike, and indexes levelDatas.
    EXPECT_EQ(LevelData::Key(3, 7), "level_3_7");

    for (const char* bad : {"", "[]", "{", R"({"id":"seven"})", R"({"customers":{}})", R"({"customers":[3]})"})
        EXPECT_THROW(LevelData::Parse(bad), std::runtime_error) << bad;
}

// Converting a floating-point number that does not fit the target integer is undefined in C++, so
// the range has to be checked before the cast. 1e300 is also too large for a float such as
// appearDelay, whose limit is about 3.4e38. Values inside lists are checked as well and reported
// under the list's name.
TEST(LevelTable, NumbersOutOfTheirFieldsRangeAreRejectedWithTheirName) {
    struct Case { const char* text; const char* field; };
    const Case cases[] = {
        {R"({"chapter":1e300})", "chapter"},
        {R"({"id":4294967296.5})", "id"},
        {R"({"limitTime":-1e300})", "limitTime"},
        {R"({"customers":[{"appearDelay":1e300}]})", "appearDelay"},
        {R"({"orders":[{"orderIds":[1,1e300]}]})", "orderIds"},
    };
    for (const auto& c : cases) {
        try {
            LevelData::Parse(c.text);
            // Reached only when Parse returned without throwing. EXPECT_THROW would not do here,
            // since the message has to be read too.
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const std::runtime_error& e) {
            // The field name is searched together with its quotes, so a message that names a
            // different field, or only quotes the text, does not pass.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + c.field + "\" is out of range"), std::string::npos) << e.what();
        }
    }
}
