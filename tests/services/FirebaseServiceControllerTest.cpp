/*
 * Checks FirebaseServiceController from start-up to account deletion against platform services
 * that the tests configure and read back. Services builds an engine with temporary built-in
 * assets, and its helper starts the controller and waits for the remote config fetch. The first
 * tests cover which source a getter reads and how loading passes on to the splash screen when the
 * fetch succeeds, fails or hangs. Later ones compare the events sent to Analytics and the
 * AnalyticsBridge, then follow a cloud save and a deletion. The platform services are singletons,
 * so tests set their outcomes before the controller call that depends on them.
 */
#include "services/accounts/FirebaseServiceController.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/GameObject.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "platform/appmetrica/AppMetrica.h"
#include "platform/facebook/FacebookSdk.h"
#include "platform/firebase/Analytics.h"
#include "platform/firebase/FirebaseApp.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "platform/firebase/RemoteConfig.h"
#include "services/analytics/APIController.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/LocalGameWipe.h"
#include "services/SplashLoader.h"
#include "support/EngineHarness.h"
#include "support/game/GameStateFakes.h"
#include "support/TempDir.h"

namespace game {
namespace {

using testing_support::EngineHarness;
using testing_support::TempDir;
namespace fs = std::filesystem;

// An ofstream does not create folders, so the parents are made first. Binary mode writes line
// breaks unchanged, and the temporary stream closes at the end of its statement, so the file is
// complete on return.
void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Built-in assets of a test: one hotel, the booster table and the build version.
struct Assets {
    TempDir dir;
    // The files decide which fallbacks exist: hotel_1 has a built-in text, while hotel_9 and the
    // skin data have none, and later tests count on that.
    Assets() {
        writeFile(dir / "HotelsData/hotel_1.json", "built-in hotel");
        writeFile(dir / "boost_data.json", "built-in boosts");
        writeFile(dir / "player_classify_data.json", "built-in classes");
        writeFile(dir / "build_version.txt", "1.2.3b45");
    }
};

struct Services {
    // The order of these members matters: the harness takes the path of the assets, root needs the
    // engine, and both components are added to root. Moving one up would use something not yet
    // built.
    Assets assets;
    EngineHarness h{assets.dir.str()};
    engine::GameObject& root = h.engine().createObject("Services");
    APIController& api = root.addComponent<APIController>();
    FirebaseServiceController& firebase = root.addComponent<FirebaseServiceController>();
    platform::RemoteConfig& remote = platform::RemoteConfig::get();
    platform::Analytics& analytics = platform::Analytics::get();
    AnalyticsBridge& bridge = AnalyticsBridge::get();
    int splashLoads = 0;

    // Stands in for the real loader and counts its calls in the fixture, so a test can tell no
    // hand-over from one and from two.
    struct CountingSplash : SplashLoader {
        int& loads;
        explicit CountingSplash(int& n) : loads(n) {}
        void LoadSplash() override { ++loads; }
    };

    Services() {
        // A fixed progress lets the tests write the reported level as a literal, such as "2_7".
        firebase.SetProgressView(std::make_shared<fakes::FixedProgress>());
        firebase.SetSplashLoader(std::make_shared<CountingSplash>(splashLoads));
    }
    // An ASSERT in a helper leaves only the helper. If the fetch does not end within the 2
    // seconds, the test is marked as failed but the calling code still runs on.
    void startAndFetch() {
        firebase.StartInitFirebase();
        ASSERT_TRUE(h.runUntil([&] { return firebase.HasCompleteInitFirebase(); }, 2));
    }
};

// Null and empty mean different things here: a null remoteValue leaves the key off the server, an
// empty one sends an empty string. A null expected value means the getter must return no text at
// all.
struct GetterCase {
    const char* name;
    const char* remoteValue;  // nullptr: key absent on the server
    bool testMode;
    bool initialised;
    const char* key;
    const char* expected;  // nullptr: no text at all
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of its
// raw bytes.
void PrintTo(const GetterCase& c, std::ostream* os) { *os << c.name; }

class GetterFallback : public ::testing::TestWithParam<GetterCase> {};

TEST_P(GetterFallback, RemoteThenBuiltInThenNothing) {
    const auto& c = GetParam();
    Services s;
    // The value goes onto the server before the fetch, since the fetch is what brings it to the
    // controller. In the cases that are not initialised it stays on the server and must not show
    // up.
    if (c.remoteValue) s.remote.setServerValue(c.key, c.remoteValue);
    if (c.initialised) s.startAndFetch();
    s.firebase.SetTestMode(c.testMode);
    auto text = s.firebase.GetHotelData(c.key);
    if (c.expected) {
        // Stops here when there is no text, because the next line reads the optional.
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, c.expected);
    } else {
        EXPECT_FALSE(text.has_value());
    }
}

// A remote value counts only when it is not empty, the fetch has ended and test mode is off;
// otherwise the built-in file serves. NoBuiltInNotInitialised has a value on the server but
// neither a fetch nor a file, so nothing is left to return. The names become part of the test
// names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    FirebaseServiceController, GetterFallback,
    ::testing::Values(GetterCase{"RemoteWins", "remote hotel", false, true, "hotel_1", "remote hotel"},
                      GetterCase{"EmptyRemoteIsAbsent", "", false, true, "hotel_1", "built-in hotel"},
                      GetterCase{"NoRemoteValue", nullptr, false, true, "hotel_1", "built-in hotel"},
                      GetterCase{"TestMode", "remote hotel", true, true, "hotel_1", "built-in hotel"},
                      GetterCase{"NotInitialised", "remote hotel", false, false, "hotel_1", "built-in hotel"},
                      GetterCase{"NoBuiltInRemoteWins", "remote hotel", false, true, "hotel_9", "remote hotel"},
                      GetterCase{"NoBuiltInNoRemote", nullptr, false, true, "hotel_9", nullptr},
                      GetterCase{"NoBuiltInNotInitialised", "remote hotel", false, false, "hotel_9", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirebaseServiceController, NamedGettersUseTheirKeysAndAssets) {
    Services s;
    s.remote.setServerValue("boost_data", "remote boosts");
    // The server already holds a value, but nothing has been fetched yet, so the built-in file
    // answers.
    EXPECT_EQ(s.firebase.GetBoostsData("boost_data").value_or("-"), "built-in boosts");
    EXPECT_EQ(s.firebase.GetPlayerClassifyData().value_or("-"), "built-in classes");
    EXPECT_FALSE(s.firebase.GetSkinData().has_value());
    // The asset holds "1.2.3b45"; the version ends before the b.
    EXPECT_EQ(s.firebase.GetVersion(), "1.2.3");
    s.remote.setServerValue("build_version", "2.0.0");
    s.startAndFetch();
    EXPECT_EQ(s.firebase.GetBoostsData("boost_data").value_or("-"), "remote boosts");
    EXPECT_EQ(s.firebase.GetVersion(), "2.0.0");
    EXPECT_EQ(s.firebase.RemoteConfigClient().allValues().at("boost_data"), "remote boosts");
}

// These getters have no asset in the fixture, so their defaults must come from the code. A remote
// value in the wrong shape also falls back: "3" is not a ratio, so the result stays "2/5".
TEST(FirebaseServiceController, UnconditionalGettersAndTheirDefaults) {
    Services s;
    EXPECT_FALSE(s.firebase.ShouldShowGoodRate());
    EXPECT_EQ(s.firebase.GetTestEnergyBuffRatio(), "2/5");
    EXPECT_EQ(s.firebase.GetAdsInhouseUnlockData(), "1_10");
    EXPECT_TRUE(s.firebase.GetPlayTestIds().empty());
    s.remote.setServerValues({{"rate_us", "true"}, {"test_energy_ratio", "3"}, {"gd_ids", "[]"}});
    s.startAndFetch();
    EXPECT_TRUE(s.firebase.ShouldShowGoodRate());
    EXPECT_EQ(s.firebase.GetTestEnergyBuffRatio(), "2/5");  // no slash
    EXPECT_TRUE(s.firebase.GetGameDesignerIds().empty());   // four characters or fewer
}

// Values activated in an earlier run lie in a file in the data folder, written here before the
// controller is created. ShouldShowGoodRate reads them at once, whereas GetHotelData waits until
// initialisation has ended.
TEST(FirebaseServiceController, AnEarlierRunsActivatedValuesServeAfterAFailedFetch) {
    Assets assets;
    EngineHarness h(assets.dir.str());
    h.expectError("network unavailable");
    writeFile(h.dataDir() / "remote_config_active.json", R"({"hotel_1":"last run hotel","rate_us":"true"})");
    auto& firebase = h.engine().createObject("F").addComponent<FirebaseServiceController>();
    platform::RemoteConfig::get().setFetchOutcome(platform::FetchOutcome::Fail);
    EXPECT_TRUE(firebase.ShouldShowGoodRate());
    EXPECT_EQ(firebase.GetHotelData("hotel_1").value_or("-"), "built-in hotel");  // before the fetch ends
    firebase.StartInitFirebase();
    // A failed fetch still completes the initialisation. From then on the stored value wins over
    // the built-in hotel.
    ASSERT_TRUE(h.runUntil([&] { return firebase.HasCompleteInitFirebase(); }, 2));
    EXPECT_TRUE(h.log().contains("cant fetch remote config"));
    EXPECT_EQ(firebase.GetHotelData("hotel_1").value_or("-"), "last run hotel");
}

TEST(FirebaseServiceController, TesterFlagsArrive500msAfterTheFetch) {
    Services s;
    // The assets contain no consent settings, so the consent flow logs this error once a test lets
    // enough time pass. Tests that run longer announce it beforehand.
    s.h.expectError("[APIController] Consent flow could not start: [Quenro User Consent Manager] Can't find User Consent Settings under Resources folder!");
    const std::string me = s.h.engine().service<engine::Device>().info().uniqueId;
    // The device's own id is joined into the second list, giving {"ids":["x","<id>"]}, and the
    // first list names somebody else. The device must therefore count as a game designer and as a
    // test device, but not as a tester.
    s.remote.setServerValues({{"test_ids", R"({"ids":["someone"]})"}, {"gd_ids", R"({"ids":["x",")" + me + R"("]})"}});
    s.startAndFetch();
    EXPECT_FALSE(FirebaseServiceController::IsTestDevice());
    // Runs 0.6 s to pass the 0.5 s delay with a margin; the check before it shows that the flags
    // are not set as soon as the fetch ends.
    s.h.runFor(0.6);
    EXPECT_TRUE(FirebaseServiceController::IsTestDevice());
    EXPECT_TRUE(FirebaseServiceController::IsGameDesigner());
    EXPECT_FALSE(FirebaseServiceController::IsTester());
}

TEST(FirebaseServiceController, HandsOverOnceWhenTheFetchEnds) {
    Services s;
    s.h.expectError("[APIController] Consent flow could not start: [Quenro User Consent Manager] Can't find User Consent Settings under Resources folder!");
    // With the consent side already done, the end of the fetch is the only thing the splash screen
    // waits for.
    s.api.IsContinueLoadingGame = true;
    s.startAndFetch();
    // Five seconds go past the four-second limit used for a hanging fetch, so a time-out that
    // still fired after a successful fetch would raise the count to 2.
    s.h.runFor(5);
    EXPECT_EQ(s.splashLoads, 1);
    EXPECT_TRUE(s.h.log().contains("Firebase Remote Config Fetch and Activate succeeded"));
    EXPECT_EQ(s.remote.calls().front(), "fetch 0");
    EXPECT_EQ(engine::Prefs::get().getInt("FunnelLoading_end_boostrap"), 1);
}

TEST(FirebaseServiceController, AHangingFetchHandsOverAtFourSecondsAndWaitsForConsent) {
    Services s;
    // An AppMetrica that never activates holds the consent flow back for its 5 s bound.
    platform::AppMetrica::get().setActivationDelay(-1);
    // The clock runs 3.9 + 0.2 + 0.5 = 4.6 s plus two frames, which stays below the 5 s bound. The
    // consent flow is therefore still waiting at the end, and no consent error is announced.
    s.remote.setFetchOutcome(platform::FetchOutcome::Hang);
    s.firebase.StartInitFirebase();
    s.h.runFor(3.9);
    EXPECT_FALSE(s.firebase.HasLoadSplash());
    s.h.runFor(0.2);
    // HasLoadSplash turns true when the limit passes, before the splash screen is loaded. It marks
    // the start of the hand-over, which then still waits for IsContinueLoadingGame.
    EXPECT_TRUE(s.firebase.HasLoadSplash());
    EXPECT_FALSE(s.firebase.HasCompleteInitFirebase());
    s.h.runFor(0.5);
    EXPECT_EQ(s.splashLoads, 0);  // the consent flow has not finished
    s.api.IsContinueLoadingGame = true;
    s.h.step();
    s.h.step();
    EXPECT_EQ(s.splashLoads, 1);
}

// Without its dependencies the controller makes no remote config call at all, yet the game must
// still load. The hand-over comes within half a second, so it does not wait for the four-second
// limit.
TEST(FirebaseServiceController, ADependencyFailureSkipsTheFetch) {
    Services s;
    s.h.expectError("[APIController] Consent flow could not start: [Quenro User Consent Manager] Can't find User Consent Settings under Resources folder!");
    s.api.IsContinueLoadingGame = true;
    platform::FirebaseApp::get().setDependencyStatus("UnavailableOther");
    s.remote.setServerValue("hotel_1", "remote hotel");
    s.firebase.StartInitFirebase();
    s.h.runFor(0.5);
    EXPECT_TRUE(s.h.log().contains("Could not resolve all Firebase dependencies: UnavailableOther"));
    EXPECT_TRUE(s.remote.calls().empty());
    EXPECT_EQ(s.splashLoads, 1);
    EXPECT_EQ(s.firebase.GetHotelData("hotel_1").value_or("-"), "built-in hotel");
}

TEST(FirebaseServiceController, CurrencyLogsSkipANullSourceAndTestDevices) {
    Services s;
    // The cast picks the const char* overload; the log functions also take a std::string, as the
    // call with "upgrade" further down shows.
    s.firebase.LogGoldEarn(static_cast<const char*>(nullptr), 10);
    s.firebase.LogGemSpend(static_cast<const char*>(nullptr), 10);
    EXPECT_TRUE(s.analytics.events().empty());
    EXPECT_TRUE(s.bridge.backendLogs().empty());

    // One flag is enough to make this a test device, and then neither service may receive the four
    // currency logs or the first purchase.
    s.firebase.SetTesterFlags(false, true);
    s.firebase.LogGoldEarn("win", 10);
    s.firebase.LogGemEarn("win", 10);
    s.firebase.LogGoldSpend("upgrade", 10);
    s.firebase.LogGemSpend("upgrade", 10);
    s.firebase.LogFirstIAP("shop", "1_1");
    EXPECT_TRUE(s.analytics.events().empty());
    EXPECT_TRUE(s.bridge.backendLogs().empty());
    s.firebase.TrackAdShow("heart");  // not a currency event: still sent
    EXPECT_EQ(s.analytics.events().size(), 1u);

    s.firebase.SetTesterFlags(false, false);
    // The ad event above has been recorded, so the lists are emptied to let the next call be
    // counted from zero.
    s.analytics.clear();
    s.bridge.clear();
    // One spend of 25 gems goes to both services. Analytics gets the amount as an integer, the
    // backend log gives it as text and adds the level and user type.
    s.firebase.LogGemSpend(std::string("upgrade"), 25);
    ASSERT_EQ(s.analytics.events().size(), 1u);
    const auto& e = s.analytics.events()[0];
    EXPECT_EQ(e.name, "spend_virtual_currency");
    EXPECT_EQ(e.parameters, (std::vector<platform::AnalyticsParameter>{
                                {"virtual_currency_name", std::string("gem")}, {"value", int64_t{25}},
                                {"item_name", std::string("upgrade")}}));
    ASSERT_EQ(s.bridge.backendLogs().size(), 1u);
    const auto& b = s.bridge.backendLogs()[0];
    EXPECT_EQ(b.kind, "ResourceLog");
    EXPECT_EQ(b.field("flowType"), "spend");
    EXPECT_EQ(b.field("currency"), "gem");
    EXPECT_EQ(b.field("targetLevel"), "2_7");
    EXPECT_EQ(b.field("userType"), "4");
    EXPECT_EQ(b.field("amount"), "25");
}

// One win is reported in three shapes: an Analytics event, a backend log with status 1 and an
// AppMetrica event. The JSON is compared as a whole string, so the order of its fields and the
// quotes around its numbers are part of the expectation.
TEST(FirebaseServiceController, TracklevelWinMirrorsToBothServices) {
    Services s;
    s.firebase.Tracklevel("win", 95, 0);
    ASSERT_EQ(s.analytics.events().size(), 1u);
    EXPECT_EQ(s.analytics.events()[0].name, "track_level");
    EXPECT_EQ(s.analytics.events()[0].parameters,
              (std::vector<platform::AnalyticsParameter>{{"level_name", std::string("2_7")}, {"winTurn", int64_t{1}}}));
    ASSERT_EQ(s.bridge.backendLogs().size(), 1u);
    EXPECT_EQ(s.bridge.backendLogs()[0].field("status"), "1");
    ASSERT_EQ(s.bridge.appMetricaEvents().size(), 1u);
    EXPECT_EQ(s.bridge.appMetricaEvents()[0].name, "level_finish");
    EXPECT_EQ(s.bridge.appMetricaEvents()[0].json,
              R"({"level_number":"7","level_name":"2_7","level_count":"12","level_random":"0","level_type":"normal",)"
              R"("result":"win","time":"95","continue":"0"})");
    EXPECT_TRUE(s.bridge.appMetricaEvents()[0].sendBuffer);
}

// The table ties each event to its backend status and AppMetrica name; a null status means that
// only Analytics hears of the event. An empty result means that the JSON must have no result
// field.
TEST(FirebaseServiceController, TracklevelStatusesByEvent) {
    struct Case { const char* event; const char* status; const char* appMetrica; const char* result; };
    const Case cases[] = {{"start", "0", "level_start", ""}, {"lose", "2", "level_finish", "lose"},
                          {"quit", "3", "level_finish", "game_closed"}, {"other", nullptr, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.event);
        // New services for each case, so that the counts of 1 below belong to this event alone.
        Services s;
        s.firebase.Tracklevel(c.event, 30, 1);
        EXPECT_EQ(s.analytics.events().size(), 1u) << c.event;
        if (!c.status) {
            EXPECT_TRUE(s.bridge.backendLogs().empty());
            EXPECT_TRUE(s.bridge.appMetricaEvents().empty());
            // The remaining fields of this case are null, and building a string from them would be
            // undefined.
            continue;
        }
        ASSERT_EQ(s.bridge.backendLogs().size(), 1u) << c.event;
        EXPECT_EQ(s.bridge.backendLogs()[0].field("status"), c.status);
        ASSERT_EQ(s.bridge.appMetricaEvents().size(), 1u) << c.event;
        EXPECT_EQ(s.bridge.appMetricaEvents()[0].name, c.appMetrica);
        // Both sides are booleans: the text must be found exactly when the case names a result.
        // For "start" it looks for an empty result and expects not to find one.
        EXPECT_EQ(s.bridge.appMetricaEvents()[0].json.find("\"result\":\"" + std::string(c.result) + "\"") !=
                      std::string::npos,
                  *c.result != '\0');
    }
}

TEST(FirebaseServiceController, OtherEvents) {
    Services s;
    s.firebase.FirstWin();
    s.firebase.TrackBuySkinDressRoom("skin2");
    s.firebase.LogDeleteAccount("Yes");
    s.firebase.TrackAdViewed("spin");
    // Events are kept in call order, so the index tells which call sent them. The first backend
    // log is already the ad view, which shows that the three calls before it sent none.
    const auto& e = s.analytics.events();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].name, "first_win");
    EXPECT_EQ(e[0].param("numValue"), "4");
    EXPECT_EQ(e[1].name, "buy_skin_dressRoom");
    EXPECT_EQ(e[1].param("source"), "skin2");
    EXPECT_EQ(e[2].name, "delete_account_data");
    EXPECT_EQ(e[2].param("source"), "Yes");
    EXPECT_EQ(e[3].param("adviewed"), "1");
    EXPECT_EQ(s.bridge.backendLogs().at(0).field("actionType"), "view");
}

// The day of the last event is stored in the preferences as the day of the year. A second click on
// the same day is only logged, and moving the wall clock by 86400 s, one day, lets the event
// through again.
TEST(FirebaseServiceController, DressRoomEventOncePerDay) {
    Services s;
    s.firebase.TrackOnClickDressRoom();
    s.firebase.TrackOnClickDressRoom();
    EXPECT_EQ(s.analytics.eventsNamed("On_Click_DressRoom").size(), 1u);
    EXPECT_TRUE(s.h.log().contains("traking_daily_dressroom_new_day Fail"));
    s.h.advanceWallClock(86400);
    s.firebase.TrackOnClickDressRoom();
    EXPECT_EQ(s.analytics.eventsNamed("On_Click_DressRoom").size(), 2u);
    EXPECT_EQ(engine::Prefs::get().getInt(FirebaseServiceController::kDressRoomDayKey),
              s.h.wall().localDateTime().dayOfYear);
}

TEST(FirebaseServiceController, PostDataWritesTheRecordUnderTheUser) {
    Services s;
    EXPECT_EQ(s.firebase.UserId(), "Not_Logged_In_Device");
    // With nobody signed in there is no path to write to, so the call only logs and returns.
    s.firebase.PostData();
    EXPECT_TRUE(s.h.log().contains("firebaseUser or firebaseUser.UserId is null"));
    auto record = std::make_shared<fakes::FixedRecord>();
    record->json = R"({"coin":10,"gem":2})";
    s.firebase.SetCloudRecord(record);
    s.firebase.SetFirebaseUser(FirebaseUser{"uid42", "Ann"});
    EXPECT_EQ(s.firebase.UserId(), "uid42");
    s.firebase.PostData();
    // The write finishes on a later frame, so one step is needed before the database is read.
    s.h.step();
    auto& db = platform::RealtimeDatabase::get();
    EXPECT_EQ(db.peek("uid42").value_or("-"), R"({"coin":10,"gem":2})");
    // The next write fails, and the message must reach the log.
    db.setFailure("offline");
    s.firebase.PostData();
    s.h.step();
    EXPECT_TRUE(s.h.log().contains("offline"));
}

struct DeleteFixture : Services {
    std::vector<std::string> calls;
    // The game's side of the wipe, as a list of the calls it gets.
    struct RecordedWipe : LocalGameWipe {
        // Refers to the fixture's list, so the wipe's calls can be read after the controller has
        // taken the object over.
        std::vector<std::string>& calls;
        explicit RecordedWipe(std::vector<std::string>& c) : calls(c) {}
        void ResetLevelToFirst() override { calls.push_back("level1"); }
        std::vector<std::string> GameFiles() const override { return {"data.dat", "ads_data.dat"}; }
        void FreshRecord() override { calls.push_back("fresh"); }
        void SaveRecord() override {
            // Records whether Facebook is still signed in at the moment of saving. This makes the
            // order of sign-out and save visible in the list of calls.
            calls.push_back(platform::FacebookSdk::get().isLoggedIn() ? "save signed in" : "save");
        }
        void LoadScene(const std::string& scene) override { calls.push_back("scene " + scene); }
    };

    // The base class is complete at this point, so its engine and root can be used. The preference
    // and the four files are markers: data.dat and ads_data.dat are named by GameFiles and have to
    // go, keep.json and other.dat are not and have to stay.
    DeleteFixture() {
        root.addComponent<AccountTransactionController>();
        platform::FacebookSdk::get().setLoggedIn(true, "fb1");
        firebase.SetLocalWipe(std::make_shared<RecordedWipe>(calls));
        firebase.SetFirebaseUser(FirebaseUser{"uid42", ""});
        engine::Prefs::get().setInt("music_audio", 0);
        engine::Prefs::get().save();
        writeFile(h.dataDir() / "data.dat", "save");
        writeFile(h.dataDir() / "ads_data.dat", "quotas");
        writeFile(h.dataDir() / "keep.json", "other");
        writeFile(h.dataDir() / "other.dat", "another program's");
    }
};

TEST(FirebaseServiceController, DeleteAccountWipesLocalProgressAfterTheRemoval) {
    DeleteFixture f;
    platform::RealtimeDatabase::get().setRawJsonValue("uid42", "{\"coin\":1}");
    // Lets the write finish, so that the deletion has something to remove.
    f.h.step();
    f.firebase.DeleteAccount();
    // The cloud copy goes first. If the local data went before it and the removal then failed, the
    // player would have lost only half of the account.
    EXPECT_TRUE(f.calls.empty());  // waits for the removal
    f.h.step();
    // The accounts are signed out before the fresh record is saved.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"level1", "fresh", "save", "scene Reset"}));
    EXPECT_FALSE(platform::FacebookSdk::get().isLoggedIn());
    EXPECT_FALSE(platform::RealtimeDatabase::get().peek("uid42"));
    EXPECT_FALSE(engine::Prefs::get().hasKey("music_audio"));
    EXPECT_FALSE(fs::exists(f.h.dataDir() / "data.dat"));
    EXPECT_FALSE(fs::exists(f.h.dataDir() / "ads_data.dat"));
    EXPECT_TRUE(fs::exists(f.h.dataDir() / "keep.json"));
    EXPECT_TRUE(fs::exists(f.h.dataDir() / "other.dat"));  // not one of the game's files
    EXPECT_EQ(f.firebase.UserId(), "Not_Logged_In_Device");
}

// The removal is the first step, so its failure must leave the preferences, the game files and the
// signed-in user as they were.
TEST(FirebaseServiceController, AFailedRemovalChangesNothing) {
    DeleteFixture f;
    f.h.expectError("permission denied");
    f.h.expectError("[APIController] Consent flow could not start: [Quenro User Consent Manager] Can't find User Consent Settings under Resources folder!");
    platform::RealtimeDatabase::get().setFailure("permission denied");
    f.firebase.DeleteAccount();
    f.h.runFor(0.2);
    EXPECT_TRUE(f.h.log().contains("can't delete data"));
    EXPECT_TRUE(f.calls.empty());
    EXPECT_TRUE(engine::Prefs::get().hasKey("music_audio"));
    EXPECT_TRUE(fs::exists(f.h.dataDir() / "data.dat"));
    EXPECT_EQ(f.firebase.UserId(), "uid42");
}

TEST(FirebaseServiceController, DeleteAccountWithNobodySignedInChangesNothing) {
    // Wiping only the local progress would leave the cloud copy to come back at the next sign-in.
    DeleteFixture f;
    f.h.expectError("nobody is signed in to Firebase");
    f.h.expectError("[APIController] Consent flow could not start: [Quenro User Consent Manager] Can't find User Consent Settings under Resources folder!");
    f.firebase.SignOutAuth();
    f.firebase.DeleteAccount();
    f.h.runFor(0.2);
    // Without a user id the request must end before it reaches the database, so not even a failed
    // call is recorded.
    EXPECT_TRUE(platform::RealtimeDatabase::get().calls().empty());
    EXPECT_TRUE(f.calls.empty());
    EXPECT_TRUE(f.h.log().contains("can't delete data"));
    EXPECT_TRUE(fs::exists(f.h.dataDir() / "data.dat"));
    EXPECT_TRUE(engine::Prefs::get().hasKey("music_audio"));
}

}  // namespace
}  // namespace game
