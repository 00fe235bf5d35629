/*
 * Checks how MissionController draws the daily missions, counts their progress from bus messages
 * and replaces the set on a new day. Missions adds shortcuts to a booted game that put the record
 * into a known state and then send messages, so counting is tested through the bus. Progress lives
 * in the record's own list, while progressChanges keeps an amount for each id that a game start
 * sets back to zero. Whether the save file exists tells if a change was stored.
 */
#include "data/missions/MissionController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "data/DataController.h"
#include "platform/firebase/Analytics.h"
#include "screens/GameBoot.h"

namespace {

using game::MissionController;
using game::MissionProgress;
using game::MissionType;
using game::ZubMessageType;
using screens_test::GameBoot;

struct Missions : GameBoot {
    MissionController& m() { return *missions; }
    int day() const { return game::Utils::LocalNow().dayOfYear; }
    // Credits all n levels to the first hotel, so the total is n.
    void passLevels(int n) { record().levelsDoneByHotel = {n, 0, 0}; }
    // One entry of `id`, target `target`, at `progress`.
    void only(int id, int target, int progress) {
        // Writes through the controller's own pointer, so the controller works on the replaced
        // list at once.
        auto& list = *m().MissionProgresses();
        list = {MissionProgress(id, progress, MissionType::Daily, day())};
        for (auto& mission : m().missionScriptableObjects)
            if (mission.id == id) mission.target = target;
        // Starts the amounts afresh to match the new list; what a test reads later comes from
        // messages sent after this call.
        m().progressChanges = {{id, 0}};
    }
    void send(int id, int amount) {
        bus().SendMessage(game::Message(ZubMessageType::OnProgressingMission, {id, amount}));
    }
    bool saved() const { return std::filesystem::exists(data->dataPath()); }
};

TEST(MissionController, JoinsTheLoadChainAndDrawsFiveMissionsOnTheFirstStart) {
    Missions s;
    ASSERT_TRUE(s.m().IsInitialized());
    // Compares addresses: the controller has to work on the list inside the record, because
    // progress made in a copy would not reach the save.
    EXPECT_EQ(s.m().MissionProgresses(), &s.record().missionProgresses);
    const auto& list = s.record().missionProgresses;
    ASSERT_EQ(list.size(), 5u);
    std::set<int> ids;
    for (const auto& p : list) {
        ids.insert(p.id);
        EXPECT_EQ(p.time, s.day());
        EXPECT_EQ(p.progress, 0);
        EXPECT_FALSE(p.isDone);
        EXPECT_TRUE(s.m().IsUnlock(s.m().GetMission(p.id)));
    }
    // A set drops duplicates, so five ids mean that no mission was drawn twice.
    EXPECT_EQ(ids.size(), 5u);
    auto events = platform::Analytics::get().eventsNamed("daily_mission");
    // Five missions give six events: the first names the first drawn mission and the last
    // announces the new set.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].param("source"), "mission_init_" + std::to_string(list[0].id));
    EXPECT_EQ(events[5].param("source"), "new_daily_mission");
    // The targets come from "mission_targets", by position.
    EXPECT_EQ(s.m().GetMission(1).target, 500);
    EXPECT_EQ(s.m().GetMission(13).target, 6);
    EXPECT_FALSE(s.saved()) << "the draw waits for the next save";
}

TEST(MissionController, CountsOnlyFromThe22ndPassedLevel) {
    Missions s;
    // With 21 levels passed the message changes nothing and saves nothing. With 22 the same
    // message takes the progress from 4 to 5 and writes the file.
    s.passLevels(21);
    s.only(13, 5, 4);
    s.send(13, 1);
    EXPECT_EQ(s.m().GetMissionProgress(13)->progress, 4);
    EXPECT_FALSE(s.saved());
    s.passLevels(22);
    s.send(13, 1);
    EXPECT_EQ(s.m().GetMissionProgress(13)->progress, 5);
    EXPECT_TRUE(s.saved());
}

TEST(MissionController, ClampsAtTheTargetAndAtZeroAndCountsTheRawAmount) {
    Missions s;
    s.passLevels(22);
    s.only(13, 5, 4);
    // 4 + 3 = 7 is cut to the target of 5, while progressChanges keeps the raw 3.
    s.send(13, 3);
    EXPECT_EQ(s.m().GetMissionProgress(13)->progress, 5);
    EXPECT_EQ(s.m().progressChanges[13], 3);
    // Reads the file back, so the clamped value is checked on disk as well as in memory.
    EXPECT_EQ(game::DataController::ReadSaveFile(s.data->dataPath()).missionProgresses[0].progress, 5);
    s.send(13, -9);  // an entry at its target is left alone
    EXPECT_EQ(s.m().GetMissionProgress(13)->progress, 5);
    EXPECT_EQ(s.m().progressChanges[13], 3);

    s.only(12, 6, 2);
    // 2 - 9 = -7 is raised to 0, and progressChanges again keeps the raw amount.
    s.send(12, -9);
    EXPECT_EQ(s.m().GetMissionProgress(12)->progress, 0);
    EXPECT_EQ(s.m().progressChanges[12], -9);
    s.send(7, 1);  // no entry for it: nothing changes
    EXPECT_EQ(s.m().GetMissionProgress(12)->progress, 0);
}

TEST(MissionController, DoneEntriesAndGameStartsKeepTheirRules) {
    Missions s;
    s.passLevels(30);
    s.only(5, 8, 1);
    // The flag alone blocks counting here, since 1 is far below the target of 8. Once it is
    // cleared, the same message gives 1 + 2 = 3.
    s.m().GetMissionProgress(5)->isDone = true;
    s.send(5, 2);
    EXPECT_EQ(s.m().GetMissionProgress(5)->progress, 1);
    s.m().GetMissionProgress(5)->isDone = false;
    s.send(5, 2);
    EXPECT_EQ(s.m().progressChanges[5], 2);
    // A game start clears the amount for the id but leaves the progress at 3.
    s.bus().SendMessage(game::Message(ZubMessageType::OnGameStart));
    EXPECT_EQ(s.m().progressChanges[5], 0);
    EXPECT_EQ(s.m().GetMissionProgress(5)->progress, 3);
}

TEST(MissionController, ANewDayReplacesTheSetAndTheSameDayKeepsIt) {
    Missions s;
    auto& list = s.record().missionProgresses;
    // Marks each entry with values a fresh draw would not have, so a redraw on the same day would
    // show in the comparison.
    for (auto& p : list) {
        p.progress = 1;
        p.isDone = true;
    }
    auto sameDay = list;
    s.m().InitializeMissionController(list);
    EXPECT_EQ(list, sameDay);

    // Entries dated the day before make the set out of date, and the same call now replaces it.
    for (auto& p : list) p.time = s.day() - 1;
    s.m().InitializeMissionController(list);
    ASSERT_EQ(list.size(), 5u);
    for (const auto& p : list) {
        EXPECT_EQ(p.time, s.day());
        EXPECT_EQ(p.progress, 0);
        EXPECT_FALSE(p.isDone);
        // at() throws for a missing key, so each new mission must have its own zero entry.
        EXPECT_EQ(s.m().progressChanges.at(p.id), 0);
    }
}

TEST(MissionController, TheDrawEndsWhenFewerThanFiveMissionsAreUnlocked) {
    for (int unlocked : {0, 3, 4, 5}) {
        SCOPED_TRACE(testing::Message() << unlocked << " missions unlocked");
        Missions s;
        auto& catalogue = s.m().missionScriptableObjects;
        // Missions with an id up to `unlocked` open with hotel 1, the others not before hotel 9.
        // With 3, only the ids 1 to 3 can be drawn, and the draw has to end with three entries
        // instead of searching on for a fifth.
        for (auto& mission : catalogue) mission.hotelUnlock = mission.id <= unlocked ? 1 : 9;
        std::vector<MissionProgress> list;
        s.m().InitializeMissionController(list);
        EXPECT_EQ(list.size(), static_cast<size_t>(unlocked));
        for (const auto& p : list) EXPECT_LE(p.id, unlocked);
    }
}

TEST(MissionController, AnUnknownIdGivesAnEmptyUnlockedMission) {
    Missions s;
    // An unknown id gives a blank mission that counts as unlocked, so IsUnlock does not reveal a
    // wrong id. GetMissionProgress does, by returning null.
    const auto& none = s.m().GetMission(99);
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.target, 0);
    EXPECT_TRUE(s.m().IsUnlock(none));
    EXPECT_EQ(s.m().GetMissionProgress(99), nullptr);
}

TEST(MissionController, ASeedReplaysTheDraw) {
    std::vector<int> first, second;
    // Each pass boots a new game and notes the ids in draw order, so the lists match only if the
    // same start repeats the same draw.
    for (auto* out : {&first, &second}) {
        Missions s;
        std::vector<MissionProgress> list;
        s.m().InitializeMissionController(list);
        for (const auto& p : list) out->push_back(p.id);
    }
    EXPECT_EQ(first, second);
}

}  // namespace
