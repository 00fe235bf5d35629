/*
 * Runs DataController through its whole life: the delayed load, changes through its setters,
 * saving to disk, the cloud push and the end of the game. The fixture starts the services the
 * controller works with, and tests compare its memory with a save file they decode on their own.
 * Saves are written at once in the plain fixture and by a writer thread in the derived one, which
 * is why that one waits before it reads. Damaged or unopenable files and preferences must be
 * prepared before boot(), because registration and the load read them. Several tests make the
 * folder read-only or kill a forked process to see that the last good save survives.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/Constant.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/SaveFile.h"
#include "data/Utils.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Prefs.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/Analytics.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"
#include "support/FaultyDisk.h"
#include "support/FolderWatch.h"
#include "support/game/GameStateFakes.h"

namespace fs = std::filesystem;
using game::DataController;
using game::ZubMessageType;

namespace {

// Records every message of the types it subscribed to.
class BusRecorder : public game::IMessageHandle {
public:
    // Copies the message, so its arguments can still be read after the sender has returned.
    void Handle(const game::Message& m) override { messages.push_back(m); }
    size_t count(ZubMessageType t) const {
        return static_cast<size_t>(std::count_if(messages.begin(), messages.end(), [t](auto& m) { return m.type == t; }));
    }
    std::vector<game::Message> messages;
};

// Small tables with known contents: items 101 and 102 start at levels 1 and 2, and there are five
// boosters and two hotels. They let the load run without a registered hotel table.
game::SaveTables testTables() {
    game::SaveTables t;
    t.items = {{101, 1}, {102, 2}};
    t.boostIds = {1000000, 2000000, 3000000, 4000000, 5000000};
    t.hotelCount = 2;
    t.giftBoxJson = game::GameData::kEmptyGiftBoxes;
    return t;
}

// The file must exist and be readable, as the result is dereferenced without a check.
std::string readFile(const fs::path& p) { return *engine::AtomicFile::read(p.string()); }

// Decodes the file without going through the controller, so a test sees what is on disk and not
// what is in memory.
game::GameData loadFile(const fs::path& p) {
    return game::GameData::fromJson(game::SaveFile::unpack(readFile(p), DataController::KEY));
}

class DataControllerTest : public ::testing::Test {
protected:
    testing_support::EngineHarness h;
    // Owned by the engine object that boot() creates; null until then.
    DataController* data = nullptr;
    BusRecorder bus;
    // Declared after bus and h, so it is destroyed before both, while the recorder and the engine
    // still exist.
    game::BusSubscriptions busTokens;
    game::FirebaseServiceController* firebase = nullptr;
    std::vector<std::string> chain;

    fs::path savePath() const { return h.dataDir() / "data.dat"; }
    void signIn(bool on) { platform::FacebookSdk::get().setLoggedIn(on, on ? "fb1" : ""); }
    // Counts the recorded transactions for the user that boot() signs in.
    size_t pushes() const {
        const auto& calls = platform::RealtimeDatabase::get().calls();
        return std::count(calls.begin(), calls.end(), "transaction uid42");
    }
    // The data folder's save files (the save and anything beside it; preferences are not counted).
    std::vector<std::string> files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(h.dataDir().path()))
            if (e.path().filename().string().rfind("data.dat", 0) == 0) out.push_back(e.path().filename().string());
        // Directory order is unspecified; sorting allows comparison with an exact list.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The start-up scene's services; the load runs 500 ms of real time after registration.
    void boot(bool load = true) {
        auto& o = h.engine().createObject("Services");
        auto& messages = o.addComponent<game::MessageManager>();
        // The recorder subscribes before DataController exists, so messages sent during its
        // registration and load are counted too.
        busTokens.Add(messages, {ZubMessageType::OnDataChange, ZubMessageType::OnProgressingMission}, bus);
        o.addComponent<game::PlayerClassifyController>();
        o.addComponent<game::LevelDataController>();
        data = &o.addComponent<DataController>();
        // Early enough although the controller is already registered, because the tables are
        // needed by the delayed load.
        data->SetTablesProvider(testTables);
        // The cloud copy's uploads: Firebase's transactions for a signed-in player.
        firebase = &o.addComponent<game::FirebaseServiceController>();
        firebase->SetFirebaseUser(game::FirebaseUser{"uid42", ""});
        firebase->SetCloudRecord(std::make_shared<fakes::FixedRecord>());
        signIn(true);
        data->SetMissionInitializer([this](std::vector<game::MissionProgress>& list) {
            chain.push_back("missions");
            // The initializer must be handed the record's own list; filling a copy would leave the
            // record without missions.
            EXPECT_EQ(&list, &data->gameData().missionProgresses);
        });
        // With load off, boot() returns before the load, so a test can watch the delay or replace
        // a start-up step.
        if (load) {
            ASSERT_TRUE(h.runUntil([&] { return data->IsLoaded(); }, 1.0));
        }
    }

    // Packs a record the way the controller expects to find it. Call it before boot(), or the load
    // may miss it.
    void writeSave(const game::GameData& d) {
        ASSERT_TRUE(engine::AtomicFile::write(savePath().string(), game::SaveFile::pack(d.toJson(), DataController::KEY)));
    }
};

TEST_F(DataControllerTest, FirstStartMakesANewRecordAfter500msAndWritesNothing) {
    boot(false);
    // Just short of the 500 ms delay; the next wait reaches up to 0.65 s, so the load has to fall
    // between the two.
    h.runFor(0.45);
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_FALSE(data->HasGameData());
    ASSERT_TRUE(h.runUntil([&] { return data->IsLoaded(); }, 0.2));
    EXPECT_EQ(data->Heart(), 5);
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->Gem(), 0);
    for (int id : testTables().boostIds) EXPECT_EQ(data->GetBoostQuantity(id), 3);
    EXPECT_TRUE(game::PlayerClassifyController::Instance().IsLoaded());
    EXPECT_EQ(chain, std::vector<std::string>{"missions"});
    // A new record lives in memory alone until a setter saves it, as SetCoin does below.
    EXPECT_FALSE(fs::exists(savePath()));
    EXPECT_EQ(h.log().count("DataController"), 0u);

    data->SetCoin(10);
    EXPECT_TRUE(fs::exists(savePath()));
    EXPECT_EQ(loadFile(savePath()).coin, 10);
}

TEST_F(DataControllerTest, LoadsAndMergesASavedRecord) {
    game::GameData old;
    old.coin = 99;
    // Item 101 keeps its saved level and stamp, 999 is dropped because the tables lack it, and 102
    // is added at its table level of 2.
    old.items = {{101, 4, 7.5}, {999, 2}};
    // A saved quantity of 0 must stay 0 and not be topped up to the starting 3; the four other
    // boosters are added.
    old.boosts = {{1000000, 0, false}};
    old.levelsDoneByHotel = {3};
    old.skins = {2};
    writeSave(old);
    boot();
    auto& d = data->gameData();
    EXPECT_EQ(d.coin, 99);
    EXPECT_EQ(d.items, (std::vector<game::ItemState>{{101, 4, 7.5}, {102, 2}}));
    EXPECT_EQ(d.boosts.size(), 5u);
    EXPECT_EQ(data->GetBoostQuantity(1000000), 0);
    // Lists shorter than the two hotels are padded with zeros, so {3} becomes {3, 0}.
    EXPECT_EQ(d.levelsDoneByHotel, (std::vector<int>{3, 0}));
    EXPECT_EQ(d.skins, (std::vector<int>{2, 0}));
    EXPECT_EQ(h.log().count("DataController"), 0u);
}

struct Garbage {
    const char* name;
    std::string bytes;
};

void PrintTo(const Garbage& c, std::ostream* os) { *os << c.name; }

// Each case is a file that can be opened but not understood. Files that cannot be opened at all
// are treated differently, see UnopenableSave.
class UnreadableSave : public DataControllerTest, public ::testing::WithParamInterface<Garbage> {};

TEST_P(UnreadableSave, LogsOneErrorKeepsTheFileAsideAndStartsFresh) {
    { std::ofstream(savePath(), std::ios::binary) << GetParam().bytes; }
    boot();
    EXPECT_EQ(data->Heart(), 5);
    EXPECT_EQ(data->Coin(), 0);
    // Counts errors from the whole log, so an extra one from another service fails the test as
    // well.
    size_t errors = 0;
    for (const auto& line : h.log().lines())
        if (line.level == engine::LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 1u);
    EXPECT_TRUE(h.log().contains("DataController: cannot read"));
    EXPECT_FALSE(fs::exists(savePath()));
    ASSERT_TRUE(fs::exists(h.dataDir() / "data.dat.bad"));
    // The set-aside file must match byte for byte, so the player's old data is still there to
    // examine.
    EXPECT_EQ(readFile(h.dataDir() / "data.dat.bad"), GetParam().bytes);

    data->SetCoin(5);  // the first save leaves the kept file alone
    EXPECT_EQ(readFile(h.dataDir() / "data.dat.bad"), GetParam().bytes);
}

// A linear congruential generator with a fixed seed: the bytes look random but are the same on
// every run. The unsigned arithmetic wraps by definition, and the top byte of each state is used.
std::string randomBytes() {
    std::string s;
    uint32_t x = 12345;
    for (int i = 0; i < 1000; ++i) {
        x = x * 1664525u + 1013904223u;
        s.push_back(static_cast<char>(x >> 24));
    }
    return s;
}

// The starting point for the damaged files below: one loses its last 5 bytes, another keeps the
// first 22 and gets different bytes after them.
std::string validFile() { return game::SaveFile::pack(R"({"heart":3,"coin":50})", DataController::KEY); }

INSTANTIATE_TEST_SUITE_P(
    Table, UnreadableSave,
    ::testing::Values(Garbage{"empty", ""}, Garbage{"random", randomBytes()},
                      Garbage{"truncated", validFile().substr(0, validFile().size() - 5)},
                      Garbage{"length_beyond_end", validFile().substr(0, 22) + std::string("\xFF\x7F", 2) + "abc\x0B"},
                      Garbage{"invalid_utf8", game::SaveFile::encode("{\"heart\":\xC3(}") },
                      Garbage{"not_a_record", game::SaveFile::pack("[1,2,3]", DataController::KEY)},
                      Garbage{"wrong_key", game::SaveFile::pack(R"({"heart":3})", "AbCdEfGhI")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataControllerTest, TrailingOldBytesAfterTheEndRecordStillLoad) {
    // Reading has to stop at the end record, so what follows it must not make the file count as
    // damaged.
    std::string file = validFile() + std::string(100, '\x55');
    { std::ofstream(savePath(), std::ios::binary) << file; }
    boot();
    EXPECT_EQ(data->Coin(), 50);
    EXPECT_EQ(data->Heart(), 3);
}

TEST_F(DataControllerTest, HeartSetterStampsClampsSendsAndSaves) {
    boot();
    struct Step { int set; int stored; bool stamped; };
    const Step steps[] = {{4, 4, false}, {3, 3, false}, {2, 2, false}, {3, 3, true}, {7, 5, true}, {4, 4, true}, {-1, 0, false}};
    data->gameData().heart = 5;
    for (const auto& s : steps) {
        double before = data->gameData().heartTimeStamp;
        // Moves the clock so that a fresh stamp differs from the old one; without this a rewritten
        // stamp could not be told from an untouched one.
        h.advanceWallClock(60);
        size_t messages = bus.count(ZubMessageType::OnDataChange);
        int current = data->Heart();
        data->SetHeart(s.set);
        // The stamp moves when the requested value is above the current one, or on the step from 5
        // to 4. Starting at 5, the steps 4, 3, 2, 3, 7, 4, -1 stamp at 4, at the second 3, at 7
        // and at the second 4. The request of 7 is stored as 5 and -1 as 0.
        bool expectStamp = s.set > current || (s.set == 4 && current == 5);
        EXPECT_EQ(data->Heart(), s.stored) << s.set;
        EXPECT_EQ(data->gameData().heartTimeStamp != before, expectStamp) << s.set;
        EXPECT_DOUBLE_EQ(data->gameData().heartTimeStamp, expectStamp ? game::Utils::Now() : before);
        EXPECT_EQ(bus.count(ZubMessageType::OnDataChange), messages + 1);
        EXPECT_EQ(loadFile(savePath()).heart, s.stored);
    }
}

TEST_F(DataControllerTest, FiveToFourStampsAndThreeToTwoKeepsTheStamp) {
    boot();
    data->gameData().heart = 5;
    // An old value that the first loss must replace. The two later losses must leave the new stamp
    // alone, even though the clock has moved on by 10 s.
    data->gameData().heartTimeStamp = 1;
    data->SetHeart(4);
    double t = data->gameData().heartTimeStamp;
    EXPECT_DOUBLE_EQ(t, game::Utils::Now());
    h.advanceWallClock(10);
    data->SetHeart(3);
    data->SetHeart(2);
    EXPECT_DOUBLE_EQ(data->gameData().heartTimeStamp, t);
}

TEST_F(DataControllerTest, CoinsAndGemsNeverGoBelowZeroButStillNotifyAndSave) {
    boot();
    // The coins are already 0, so clamping changes nothing, yet the setter still sends its message
    // and writes the file.
    data->SetCoin(-20);
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(bus.count(ZubMessageType::OnDataChange), 1u);
    EXPECT_TRUE(fs::exists(savePath()));
    data->SetGem(-1);
    data->SetCoin(30);
    EXPECT_EQ(data->Gem(), 0);
    EXPECT_EQ(bus.count(ZubMessageType::OnDataChange), 3u);
    EXPECT_EQ(loadFile(savePath()).coin, 30);

    data->SetUnlimitedHeartDuration(-5);
    EXPECT_EQ(data->UnlimitedHeartDuration(), 0);
    EXPECT_DOUBLE_EQ(data->gameData().unlimitedHeartTimeStamp, game::Utils::Now());
    EXPECT_EQ(bus.count(ZubMessageType::OnDataChange), 3u);  // no message
}

TEST_F(DataControllerTest, FirstBoosterUseIsFreeLaterUsesCountAndReportTheMission) {
    boot();
    auto& analytics = platform::Analytics::get();
    analytics.clear();
    // The first use clears firstTime and takes nothing from the 3 in stock; it also sends no
    // event, message or save.
    data->UseBoost(2000000);
    EXPECT_EQ(data->GetBoostQuantity(2000000), 3);
    EXPECT_FALSE(data->gameData().GetBoost(2000000)->firstTime);
    EXPECT_EQ(bus.count(ZubMessageType::OnProgressingMission), 0u);
    EXPECT_TRUE(analytics.events().empty());
    EXPECT_FALSE(fs::exists(savePath()));  // not saved by the free use

    int uses = 0;
    // The last use starts from 0 and stays there, but is still reported: four uses give four
    // events and four messages.
    for (int expected : {2, 1, 0, 0}) {
        SCOPED_TRACE(testing::Message() << "use " << ++uses);
        data->UseBoost(2000000);
        EXPECT_EQ(data->GetBoostQuantity(2000000), expected);
    }
    EXPECT_EQ(analytics.eventsNamed("used_booster_time").size(), 4u);
    EXPECT_TRUE(analytics.eventsNamed("used_booster_time")[0].has("level_name"));
    ASSERT_EQ(bus.count(ZubMessageType::OnProgressingMission), 4u);
    const auto& m = bus.messages.back();
    // The first argument depends on the booster: 8 for 2000000 here, 11 for 5000000 below. The
    // second is the progress of 1.
    EXPECT_EQ(m.at<int>(0), 8);
    EXPECT_EQ(m.at<int>(1), 1);
    // The flag cleared by the free use reaches the disk with the first counted use.
    auto saved = loadFile(savePath());
    EXPECT_EQ(saved.GetBoost(2000000)->quantity, 0);
    EXPECT_FALSE(saved.GetBoost(2000000)->firstTime);

    data->UseBoost(5000000);
    data->UseBoost(5000000);
    EXPECT_EQ(bus.messages.back().at<int>(0), 11);
    EXPECT_EQ(analytics.eventsNamed("used_booster_candy").size(), 1u);
    data->AddBoost(5000000, 4);
    // One free use and one counted use leave 2 of 3, and adding 4 makes 6.
    EXPECT_EQ(data->GetBoostQuantity(5000000), 6);
    // An id outside the tables throws; no entry is made for it.
    EXPECT_THROW(data->UseBoost(6000000), std::out_of_range);
}

TEST_F(DataControllerTest, CloudPushRunsOnce5sAfterTheLastSaveWhileSignedIn) {
    boot();
    data->SetCoin(1);
    h.runFor(3);
    // Starts the 5 s wait anew. 7.9 s after the first save nothing has been pushed, and 5.1 s
    // after the second a single push carries both changes.
    data->SetCoin(2);
    h.runFor(4.9);
    EXPECT_EQ(pushes(), 0u);
    h.runFor(0.2);
    EXPECT_EQ(pushes(), 1u);
    EXPECT_FALSE(data->isDataDirty());
    h.runFor(10);
    EXPECT_EQ(pushes(), 1u);
}

TEST_F(DataControllerTest, CloudPushWaitsWhileTheTimeScaleIsZeroAndDropsSignedOutSaves) {
    boot();
    h.engine().setTimeScale(0);
    data->SetCoin(1);
    // The wait counts scaled time, so 30 real seconds at scale 0 do not bring the push any closer.
    // It goes out after 5 s of running time, and the save stays marked as dirty meanwhile.
    h.runFor(30);
    EXPECT_EQ(pushes(), 0u);
    EXPECT_TRUE(data->isDataDirty());
    h.engine().setTimeScale(1);
    h.runFor(5.2);
    EXPECT_EQ(pushes(), 1u);

    signIn(false);
    data->SetCoin(2);
    // When the wait ends with nobody signed in, the mark is cleared without a push, so signing in
    // afterwards has nothing left to send.
    h.runFor(6);
    EXPECT_FALSE(data->isDataDirty());
    signIn(true);
    h.runFor(10);
    EXPECT_EQ(pushes(), 1u);  // never pushed later
}

TEST_F(DataControllerTest, NewDayResetsRemoveAdsBeforeTheSaveLoads) {
    auto& prefs = engine::Prefs::get();
    // Any stored day other than today's triggers the reset. It must be in place before boot(),
    // because the comparison is made at registration and does not wait for the save.
    prefs.setInt("DayPlayGame", game::Utils::LocalNow().dayOfYear - 1);
    prefs.setInt("RemoveAdsInDay", 1);
    boot(false);
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_FALSE(data->RemoveAdsInDay());
    EXPECT_EQ(data->dayPlayGame(), game::Utils::LocalNow().dayOfYear);

    data->SetRemoveAdsInDay(true);
    EXPECT_EQ(prefs.getInt("RemoveAdsInDay"), 1);
}

TEST_F(DataControllerTest, SameDayKeepsRemoveAds) {
    engine::Prefs::get().setInt("DayPlayGame", game::Utils::LocalNow().dayOfYear);
    engine::Prefs::get().setInt("RemoveAdsInDay", 1);
    boot(false);
    EXPECT_TRUE(data->RemoveAdsInDay());
}

// Hotels count from 1 and the list from 0. A win counts when its level is one above the number
// done: levels 1 and 2 take hotel 1 to 2, the replays change nothing, and level 5 of hotel 2 would
// need four levels done first.
TEST_F(DataControllerTest, AWonLevelCountsOnlyWhenItIsTheHotelsNextLevel) {
    boot();
    data->CompleteLevel(1, 1);
    data->CompleteLevel(1, 2);
    data->CompleteLevel(1, 2);  // replay
    data->CompleteLevel(1, 1);  // replay
    data->CompleteLevel(2, 5);  // not yet reachable
    EXPECT_EQ(data->gameData().levelsDoneByHotel, (std::vector<int>{2, 0}));
    game::LevelData level;
    level.chapter = 2;
    level.id = 1;
    // This overload takes the hotel from chapter and the level from id.
    data->CompleteLevel(level);
    EXPECT_EQ(data->gameData().levelsDoneByHotel, (std::vector<int>{2, 1}));
    // The tables have two hotels, so hotel 3 is out of range and throws.
    EXPECT_THROW(data->CompleteLevel(3, 1), std::out_of_range);
    EXPECT_FALSE(fs::exists(savePath()));  // not saved
}

TEST_F(DataControllerTest, ItemLevelsStampsAndTheInstantUpgradeFlag) {
    boot();
    EXPECT_TRUE(data->HasItem(101));
    EXPECT_FALSE(data->HasItem(5));
    // Levels are kept within 1 to 5: 9 becomes 5, and 0 becomes 1.
    data->SetItemLevel(101, 9);
    EXPECT_EQ(data->GetItemLevel(101), 5);
    data->SetItemLevel(101, 0);
    EXPECT_EQ(data->GetItemLevel(101), 1);
    // A stamp of 0 also stores a 1 in the preferences under the item's id; the stamp of 12.5 below
    // leaves no such key.
    data->SetItemStamp(102, 0);
    EXPECT_EQ(engine::Prefs::get().getInt("102"), 1);
    data->SetItemStamp(101, 12.5);
    EXPECT_FALSE(engine::Prefs::get().hasKey("101"));
    EXPECT_DOUBLE_EQ(data->gameData().GetItem(101)->timeStamp, 12.5);
    EXPECT_EQ(data->GetItemLevel(5), std::nullopt);

    EXPECT_FALSE(data->HaveUnlockInstantUpgrade());
    // The pack is put straight into the record, so the query itself has to find it, set the flag
    // and save: the file read below already holds the flag.
    data->gameData().packsHaveBuy.push_back(game::Constant::idPackVipmemberSale);
    EXPECT_TRUE(data->HaveUnlockInstantUpgrade());
    EXPECT_TRUE(loadFile(savePath()).haveUnlockInstantUpgrade);
}

TEST_F(DataControllerTest, GetItemLevelLowersToTheTablesUpgradeLengthButNeverBelowOneAndWritesNothing) {
    auto& o = h.engine().createObject("Tables");
    auto& hotels = o.addComponent<game::HotelDataController>();
    // Item 101 has three upgrade steps, so a stored level 5 is reported as 3. Item 102 has none,
    // which would give 0, and is reported as 1.
    hotels.LoadHotelTexts({{"hotel_1", std::string(R"({"id":1,"machines":[{"id":101,"level":1,"upgradeDuration":[1,2,3]},)"
                                                   R"({"id":102,"level":2}]})")}});
    boot();
    data->SetItemLevel(101, 5);
    EXPECT_EQ(data->GetItemLevel(101), 3);
    EXPECT_EQ(data->gameData().GetItem(101)->level, 5);  // a look-up leaves the save as it is
    data->SetItemLevel(102, 4);
    EXPECT_EQ(data->GetItemLevel(102), 1);
}

TEST_F(DataControllerTest, AFailingStartUpStepLeavesTheServiceUnloaded) {
    boot(false);
    // Replaces the initializer before the delayed load calls it. The record is made before the
    // missions are filled in, so it exists after the exception, but the service does not count as
    // loaded.
    data->SetMissionInitializer([](std::vector<game::MissionProgress>&) { throw std::runtime_error("no targets"); });
    h.runFor(1);
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_TRUE(data->HasGameData());
    EXPECT_TRUE(h.log().contains("no targets"));
}

TEST_F(DataControllerTest, MissingTablesLeaveNoRecord) {
    boot(false);
    data->SetTablesProvider(nullptr);  // the registered controllers: no hotel table here
    h.runFor(1);
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_FALSE(data->HasGameData());
    EXPECT_TRUE(h.log().contains("HotelDataController is not registered"));
}

TEST_F(DataControllerTest, ResetDataKeepsTheListsOtherServicesHold) {
    boot();
    // Other services keep pointers to these lists, so a reset has to empty them in place;
    // replacing the record object would leave those pointers dangling.
    auto* events = &data->gameData().eventProgresses;
    data->gameData().eventProgresses.emplace_back(300001, 1, 24, 0.0);
    data->SetCoin(40);
    data->ResetData();
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(&data->gameData().eventProgresses, events);
    EXPECT_TRUE(events->empty());
    EXPECT_EQ(loadFile(savePath()).coin, 40);  // not saved by the reset
}

TEST_F(DataControllerTest, AFailedSaveIsLoggedOnceKeepsTheRecordAndIsWrittenAtTheNextSave) {
    boot();
    data->SetCoin(7);
    // Lets the push for the first save finish, so the dirty mark checked later can come only from
    // the failed saves.
    h.runFor(6);
    ASSERT_FALSE(data->isDataDirty());
    testing_support::ReadOnlyFolder readOnly(h.dataDir().path());
    if (!readOnly.ready()) GTEST_SKIP() << readOnly.why();
    EXPECT_NO_THROW(data->SetCoin(8));
    EXPECT_NO_THROW(data->SetGem(3));
    EXPECT_EQ(data->Coin(), 8);
    EXPECT_TRUE(data->HasUnsavedChanges());
    EXPECT_FALSE(data->isDataDirty());  // nothing new to push to the cloud
    // Two saves fail but one line is logged; repeated failures stay quiet until a save works
    // again.
    EXPECT_EQ(h.log().count("DataController: cannot save"), 1u);
    EXPECT_TRUE(h.log().contains("data.dat")) << "the error names the file";
    readOnly.release();
    EXPECT_EQ(loadFile(savePath()).coin, 7);  // the old save is intact
    EXPECT_EQ(files(), std::vector<std::string>{"data.dat"});

    // A save writes the whole record, so the coins and gems of the failed saves reach the disk
    // together with the heart.
    data->SetHeart(4);
    EXPECT_FALSE(data->HasUnsavedChanges());
    auto saved = loadFile(savePath());
    EXPECT_EQ(saved.coin, 8);
    EXPECT_EQ(saved.gem, 3);
    EXPECT_TRUE(h.log().contains("DataController: the save record is written again"));
}

TEST_F(DataControllerTest, AnUnsavedRecordIsWrittenWhenTheGameQuitsOrGoesToTheBackground) {
    h.expectError("DataController: cannot save: cannot create a temporary file for");
    boot();
    data->SetCoin(7);
    // The background comes first and the quit second, since the game has to go on after the first
    // pass. The values 11 and 21 differ, so each pass must do its own write.
    for (bool quit : {false, true}) {
        {
            // The folder is writable again at the end of this block. No setter runs after that, so
            // the pause or quit itself must write the record.
            testing_support::ReadOnlyFolder readOnly(h.dataDir().path());
            if (!readOnly.ready()) GTEST_SKIP() << readOnly.why();
            data->SetCoin(quit ? 21 : 11);
        }
        ASSERT_TRUE(data->HasUnsavedChanges());
        if (quit) h.engine().applicationQuit();
        else h.engine().applicationPause(true);
        EXPECT_FALSE(data->HasUnsavedChanges());
        EXPECT_EQ(loadFile(savePath()).coin, quit ? 21 : 11);
        if (!quit) h.engine().applicationPause(false);
    }
}

// As the program runs: the save written behind the frame by a writer thread.
class DataControllerWithWriterTest : public DataControllerTest {
protected:
    // Set before the test body calls boot(), so the controller saves through the writer from its
    // first save on.
    void SetUp() override { h.engine().mutableConfig().deferFileWrites = true; }
    // What the writer has put on disk once it is done.
    game::GameData onDisk() {
        h.engine().applicationPause(true);  // waits for the writer
        h.engine().applicationPause(false);
        return loadFile(savePath());
    }
};

TEST_F(DataControllerWithWriterTest, ChangesAfterAnUnchangedSaveAreWrittenAtTheNextSaveAndAtQuit) {
    boot();
    data->SetCoin(7);
    data->SaveData();  // nothing changed since the last save
    EXPECT_EQ(onDisk().coin, 7);
    // A save with nothing new, followed by a change before any frame has run. The change must not
    // be lost because the save before it had nothing to write. The same order is tried again below
    // with a quit.
    data->SaveData();
    data->SetGem(5);
    auto disk = onDisk();
    EXPECT_EQ(disk.coin, 7);
    EXPECT_EQ(disk.gem, 5);
    data->SaveData();
    data->SetHeart(2);
    h.engine().applicationQuit();
    EXPECT_EQ(loadFile(savePath()).heart, 2);
    EXPECT_FALSE(data->HasUnsavedChanges());
}

TEST_F(DataControllerWithWriterTest, AnUnchangedRecordIsWrittenAgainWhenTheWriterFailedToWriteIt) {
    h.expectError("DataController: cannot create a temporary file for");
    boot();
    data->SetCoin(7);
    EXPECT_EQ(onDisk().coin, 7);
    {
        testing_support::ReadOnlyFolder readOnly(h.dataDir().path());
        if (!readOnly.ready()) GTEST_SKIP() << readOnly.why();
        data->SetCoin(8);
        EXPECT_EQ(onDisk().coin, 7) << "the writer could not write";
    }
    // The record equals the one last handed to the writer, so a comparison with that alone would
    // skip it. The failed write has to make it count as unsaved.
    data->SaveData();  // the same record as the failed write
    EXPECT_EQ(onDisk().coin, 8);
}

// Every change of a frame, however many, is one write of the save at the frame's end.
TEST_F(DataControllerWithWriterTest, ABurstOfChangesInOneFrameIsOneWrite) {
    boot();
    data->SetCoin(0);
    // Gets the first save onto the disk before the watch starts, so the watch sees the burst
    // alone.
    onDisk();
    testing_support::FolderWatch watch(h.dataDir().path());
    ASSERT_TRUE(watch.ready());
    for (int i = 1; i <= 40; ++i) {
        data->SetCoin(i);
        data->SetGem(i * 2);
    }
    h.step();
    auto disk = onDisk();
    EXPECT_EQ(disk.coin, 40);
    EXPECT_EQ(disk.gem, 80);
    // A save is written to a temporary file and renamed into place, so one rename stands for one
    // write. Eighty setter calls must give one, and the pause in onDisk() must not add another.
    EXPECT_EQ(watch.renamedInto("data.dat"), 1);
}

// A save still waiting for its frame's end is written when the controller goes without a quit.
TEST_F(DataControllerWithWriterTest, ASaveWaitingForTheFramesEndIsWrittenWhenTheControllerGoes) {
    boot();
    data->SetCoin(33);
    // Destruction is deferred, and the next call carries it out without running a frame. The write
    // can then come only from the controller's own teardown.
    h.engine().destroy(*data);
    h.engine().runPendingDestroys();
    EXPECT_EQ(loadFile(savePath()).coin, 33);
}

// Something at the save's path that cannot be opened as a file, with the text the load error must
// contain.
struct Unopenable {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;
};

void PrintTo(const Unopenable& c, std::ostream* os) { *os << c.name; }

class UnopenableSave : public DataControllerTest, public ::testing::WithParamInterface<Unopenable> {};

// Here the load stops with an error and leaves the path alone. A new game would sooner or later
// save over something that may still lead to the player's data.
TEST_P(UnopenableSave, IsAClearErrorAndTheFileIsNeverReplaced) {
    GetParam().make(savePath());
    boot(false);
    h.runFor(1);
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_NE(data->LoadError().find(savePath().string()), std::string::npos) << data->LoadError();
    EXPECT_NE(data->LoadError().find(GetParam().reason), std::string::npos) << data->LoadError();
    EXPECT_EQ(h.log().count("no new game starts over it"), 1u);
    EXPECT_FALSE(fs::exists(h.dataDir() / "data.dat.bad"));
    // No record was loaded, so a save must neither write nor leave a second file.
    data->SaveData();
    EXPECT_EQ(files(), std::vector<std::string>{"data.dat"});
    // symlink_status looks at the link itself; following the looping link would end in an error.
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(savePath())));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnopenableSave,
    ::testing::Values(Unopenable{"Folder", [](const fs::path& p) { fs::create_directories(p / "x"); }, "it is a folder"},
                      Unopenable{"LinkLoop", [](const fs::path& p) { fs::create_symlink(p.filename(), p); },
                                 "Too many levels of symbolic links"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DataControllerTest, ASaveFileWithoutReadPermissionIsNotMovedAside) {
    // A process that may bypass permissions, such as one run by root, would read the file anyway.
    if (testing_support::permissionsAreIgnored()) GTEST_SKIP() << "permissions do not stop this process";
    writeSave(game::GameData{});
    fs::permissions(savePath(), fs::perms::none);
    boot(false);
    h.runFor(1);
    fs::permissions(savePath(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(data->IsLoaded());
    EXPECT_NE(data->LoadError().find("Permission denied"), std::string::npos) << data->LoadError();
    EXPECT_FALSE(fs::exists(h.dataDir() / "data.dat.bad"));
}

// The child process saves without pause until it is killed at an arbitrary moment; whatever file
// is left must decode to one complete save. The four rounds wait for save 20, 35, 50 and 65 before
// the kill.
TEST_F(DataControllerTest, AKillDuringALoopOfSavesLeavesALoadableFile) {
    boot();
    for (int round = 0; round < 4; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child gets a copy of the memory, so the parent's record keeps its two items and each
        // round starts from the same state.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            for (int i = 1;; ++i) {
                // The item goes in before SetCoin saves, so a complete file has two items more
                // than its coins. A mix of two saves would break that count.
                data->gameData().items.emplace_back(10000 + i, 1);  // grows: every save differs in length
                data->SetCoin(i);
                // Sent after SetCoin has returned, so that save is already on disk when the parent
                // reads the byte.
                if (i == 20 + round * 15) (void)!write(ready[1], "x", 1);
            }
        }
        // With its own copy of the write end open, the parent would wait forever if the child died
        // before sending.
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        kill(child, SIGKILL);
        int status = 0;
        // The child must be gone before the file is read, or it could still be replacing it.
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto saved = loadFile(savePath());
        // The child goes on saving between the byte and the kill, so the coins may be higher than
        // the awaited number but not lower.
        EXPECT_GE(saved.coin, 20 + round * 15);
        EXPECT_EQ(saved.items.size(), 2u + static_cast<size_t>(saved.coin));
    }
}

}  // namespace
