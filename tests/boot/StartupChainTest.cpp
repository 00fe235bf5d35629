/*
 * Runs the start-up chain from the device profile to the splash scene on manual clocks, against a
 * loopback consent server and a scripted backend. World copies the shipped assets, points the
 * consent endpoints at its own server and scripts good answers; a test then patches the profile,
 * calls begin() and pumps frames with runToSplash(). What happened is read back from the reports
 * recorded by the platform singletons, the backend's request list and the log. Anything a service
 * should answer has to be scripted before begin(), because the chain starts work inside that call.
 */
#include "boot/StartupChain.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "backend/analytics/EventQueue.h"
#include "data/DataController.h"
#include "data/tables/HotelDataController.h"
#include "data/scenes/SceneController.h"
#include "engine/Engine.h"
#include "engine/storage/Prefs.h"
#include "engine/Scene.h"
#include "live/EventsController.h"
#include "live/FreeGemPack.h"
#include "live/IAPPackController.h"
#include "live/PushNotificationController.h"
#include "platform/appmetrica/AppMetrica.h"
#include "platform/firebase/Analytics.h"
#include "platform/firebase/RealtimeDatabase.h"
#include "platform/max/MaxConsent.h"
#include "services/analytics/APIController.h"
#include "services/accounts/AccountTransactionController.h"
#include "services/analytics/AnalyticsBridge.h"
#include "screens/panels/RewardPanel.h"
#include "services/GameProgressView.h"
#include "services/accounts/CloudRecord.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"
#include "support/LoopbackServer.h"
#include "support/MockBackend.h"
#include "support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing_support::EngineHarness;
using testing_support::LoopbackServer;
using testing_support::MockBackend;
using testing_support::ScriptedAnswer;
using testing_support::TempDir;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The shipped assets with the consent endpoints aimed at a loopback server, a scripted backend,
// a device profile, and the chain on an engine of manual clocks.
struct World {
    LoopbackServer consent;
    MockBackend backend;
    TempDir assets, files;
    std::unique_ptr<EngineHarness> h;
    std::unique_ptr<StartupChain> chain;
    // Counts the calls of the scene hook handed to the chain; a whole start must make exactly one.
    int sceneRegistrations = 0;
    std::string error;

    World() {
        // The settings file is rewritten below, so the work is done on a copy and the shipped
        // assets stay as they are.
        fs::copy(EngineHarness::defaultAssetsDir(), assets.path(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        auto settings = nlohmann::json::parse(readText(assets / "UserConsentSettings.json"));
        settings["countryListEndpoint"] = consent.url("/cmpregions");
        settings["regionEndpoint"] = consent.url("/mycountry");
        // The unnamed stream closes at the end of the statement, so the file is complete on disk
        // before anything reads it.
        std::ofstream(assets / "UserConsentSettings.json", std::ios::trunc) << settings.dump();
        std::ofstream(files / "backend.json") << backend.settingsJson("hotel-test");
        answerEverything();
    }
    // The server stops first, so no answer can arrive while the engine is taken down. The chain
    // goes next because it was built on the harness's engine. Left to member order, the consent
    // server would outlive both.
    ~World() {
        consent.stop();
        chain.reset();
        h.reset();
    }

    // The good answers each World starts with. A case's script runs after the constructor and
    // replaces them route by route.
    void answerEverything() {
        consent.on("GET", "/cmpregions", ScriptedAnswer{200, "de,fr,it", "text/plain", {}, 0});
        consent.on("GET", "/mycountry", ScriptedAnswer{200, R"({"country_code":"de"})", "application/json", {}, 0});
        backend.answer("GET", MockBackend::kConfigPath, MockBackend::json(200, R"({"environment":0})"));
        backend.answer("POST", MockBackend::kLoginPath, MockBackend::login({}));
    }

    // The shipped profile with `changes` merged over it.
    std::string profile(const nlohmann::json& changes) const {
        auto p = nlohmann::json::parse(readText(assets / "Device/default.json"));
        // Merge-patch rules apply: objects are merged key by key, arrays are replaced whole, and
        // null removes a key. A change to consent's "update" keeps the other consent keys, while
        // new appset "answers" replace the entire list. An empty object changes nothing.
        p.merge_patch(changes);
        return p.dump();
    }

    // The mock answers nothing about the country and the ad units: the services say so and go on.
    void expectServiceErrors() {
        for (const char* text : {"GetCountryCode Error: HTTP/1.1 404", "not found", "Not found MaxAdUnit with name: ",
                                 "AdUnitId is empty", "HTTP/1.1 500", "HTTP/1.1 404"})
            h->expectError(text);
    }
    // `beforeBegin` runs once the harness is up and before the chain exists, which is the moment
    // to store prefs that the start should find. A failed ASSERT leaves this function but not the
    // calling test.
    void begin(const std::string& profileJson, const std::function<void()>& beforeBegin = {}) {
        std::ofstream(files / "device.json", std::ios::trunc) << profileJson;
        h = std::make_unique<EngineHarness>(assets.str());
        expectServiceErrors();
        if (beforeBegin) beforeBegin();
        StartupOptions o;
        o.deviceFile = (files / "device.json").string();
        o.backendSettingsFile = (files / "backend.json").string();
        o.registerScenes = [this](engine::Engine&) { ++sceneRegistrations; };
        chain = std::make_unique<StartupChain>(h->engine(), o);
        ASSERT_TRUE(chain->Begin(error)) << error;
    }

    double realTime() const { return h->engine().clocks().realTime; }

    // Frames until the splash is up; the real time it took, none when `bound` passed first.
    std::optional<double> runToSplash(double bound) {
        double start = realTime();
        h->pumpUntil([&] {
            // The chain is polled on each pass before the splash is looked for, so progress made
            // in a frame counts in that frame.
            chain->Poll();
            return StartupChain::SplashIsUp() || realTime() - start > bound;
        }, 120);
        // The pumping stops for the splash or for the bound, so the splash is asked for again to
        // tell which it was.
        if (!StartupChain::SplashIsUp()) return std::nullopt;
        return realTime() - start;
    }

    // Step names in the order AppMetrica received them. Without consent no such report is sent,
    // and the list is empty.
    std::vector<std::string> technicalSteps() const {
        std::vector<std::string> steps;
        for (const auto& r : platform::AppMetrica::get().reportsNamed("technical"))
            steps.push_back(nlohmann::json::parse(r.json)["step_name"].get<std::string>());
        return steps;
    }

    // Returns a count and not a flag, so a funnel sent twice fails a test that expects one.
    int backendFunnels(const std::string& action) const {
        int n = 0;
        for (const auto& l : AnalyticsBridge::get().backendLogs())
            if (l.kind == "FunnelLog" && l.field("actionName") == action) ++n;
        return n;
    }
};

struct ServiceCase {
    const char* title;
    nlohmann::json profile;
    std::function<void(World&)> script;
    // The lower limit catches a chain that skips its waits, the upper one a chain that hangs on a
    // service.
    double least, bound;  // real seconds to the splash
    std::vector<std::string> logged;
};

// The same start with services that answer, that fail, and that hang. All three have to reach the
// splash; the times and the logged lines are what differ.
std::vector<ServiceCase> serviceCases() {
    return {
        {"every service answers", nlohmann::json::object(), [](World&) {}, 3, 10,
         {"AppMetrica Activated: True", "UCM flow finished!", "Firebase Remote Config Fetch and Activate succeeded"}},
        {"every service fails",
         {{"appset", {{"answers", {{{"error", "no provider"}, {"delay", 0.02}}}}}},
          {"consent", {{"update", {{"delay", 0.1}, {"error", "offline"}}},
                       {"load", {{"delay", 0.1}, {"error", "no form"}}},
                       {"show", {{"delay", 0.1}, {"error", "cannot show"}}}}},
          {"firebase", {{"dependencyStatus", "UnavailableOther"}}},
          {"remoteConfig", {{"fetch", "fail"}}}},
         [](World& w) {
             // Scripted before begin(), so the first request already meets the failure. Both
             // consent endpoints fail, and the GeoIP line expected below comes from that.
             w.consent.on("GET", "/cmpregions", ScriptedAnswer{500, "", "text/plain", {}, 0});
             w.consent.on("GET", "/mycountry", ScriptedAnswer{503, "", "text/plain", {}, 0});
             w.backend.answer("GET", MockBackend::kConfigPath, MockBackend::json(500, "{}"));
             w.backend.answer("POST", MockBackend::kLoginPath, MockBackend::json(500, "{}"));
         },
         3, 15,
         {"[ApplicationIdentityOnCompleted] Application Id : ", "GeoIP failure. reason=request_failed",
          "Could not resolve all Firebase dependencies: UnavailableOther"}},
        // appset 3 x 0.5 s + 0.2 s; AppMetrica 5 s; consent set-up 15 s; Firebase 4 s; loading 4 s.
        {"every service hangs",
         {{"appmetrica", {{"activationDelay", -1}}},
          {"appset", {{"answers", {{{"hang", true}}}}}},
          {"consent", {{"update", {{"delay", -1}}}, {"load", {{"delay", -1}}}, {"show", {{"delay", -1}}}}},
          {"firebase", {{"dependencyHang", true}}},
          {"remoteConfig", {{"fetch", "hang"}}}},
         [](World& w) {
             // The waits listed above add up to 1.7 + 5 + 15 + 4 + 4 = 29.7 s when taken one after
             // another, which lies between the 15 s and 60 s limits of this case. The late answers
             // here must run into the client's timeout, as the logged reason shows.
             w.consent.on("GET", "/cmpregions", ScriptedAnswer{200, "de", "text/plain", {}, 5});
             w.consent.on("GET", "/mycountry", ScriptedAnswer{200, R"({"country_code":"de"})", "application/json", {}, 5});
             w.backend.answer("GET", MockBackend::kConfigPath, MockBackend::delayed(MockBackend::json(200, "{}"), 5));
         },
         15, 60,
         {"Failed to request application identity after 3 attempts", "AppMetrica Activated: False",
          "GeoIP failure. reason=timeout"}},
    };
}

// Whatever the services do, the splash must come up within the bound, with the save loaded and the
// controllers initialised.
TEST(StartupChain, ReachesTheSplashWithTheSaveLoadedWhateverTheServicesDo) {
    for (const auto& c : serviceCases()) {
        SCOPED_TRACE(c.title);
        World w;
        c.script(w);
        w.begin(w.profile(c.profile));
        auto took = w.runToSplash(c.bound);
        // An ASSERT, because the checks below use controllers that may not exist when the splash
        // was not reached. It ends the test, so the cases after a failed one do not run.
        ASSERT_TRUE(took.has_value()) << "not at the splash after " << c.bound << " s";
        EXPECT_GE(*took, c.least);
        for (const auto& line : c.logged) EXPECT_TRUE(w.h->log().contains(line)) << line;
        EXPECT_EQ(w.h->engine().activeScene()->name(), "Splash");
        EXPECT_EQ(SceneController::Instance().LoadedScene(), "Splash");
        EXPECT_TRUE(DataController::Instance().IsLoaded());
        EXPECT_TRUE(DataController::Instance().HasGameData());
        // The save's load ran the initialisers of the folders above it.
        EXPECT_TRUE(AdsController::Instance().IsAdsDataLoaded());
        EXPECT_TRUE(PushNotificationController::Instance().IsInitialized());
        EXPECT_TRUE(EventsController::Instance().IsInitialized());
        EXPECT_TRUE(APIController::Instance().IsContinueLoadingGame);
        EXPECT_TRUE(FirebaseServiceController::Instance().HasLoadSplash());
        // The hook must run once in the whole start, even though the chain passes through more
        // than one scene.
        EXPECT_EQ(w.sceneRegistrations, 1);
        // The first scene is gone; the services it held live on.
        EXPECT_EQ(w.h->engine().sceneByName(StartupChain::kFirstScene), nullptr);
        // The object that carries the services has to survive the first scene's unloading, or the
        // controllers would go with it.
        EXPECT_TRUE(w.h->engine().find(StartupChain::kServicesObject) != nullptr);
    }
}

TEST(StartupChain, RunsItsStepsInOrder) {
    World w;
    w.begin(w.profile(nlohmann::json::object()));
    // Before the first scene: the backend client and AppMetrica's minimal activation.
    EXPECT_TRUE(w.h->engine().find("TavriObject") != nullptr);
    ASSERT_EQ(platform::AppMetrica::get().activations().size(), 1u);
    EXPECT_TRUE(platform::AppMetrica::get().activations()[0].minimal);
    // The first scene has not loaded at this point, so what happened so far cannot have come from
    // its services.
    EXPECT_FALSE(APIController::HasInstance());
    ASSERT_TRUE(w.runToSplash(10));
    auto& log = w.h->log();
    auto steps = w.technicalSteps();
    // Facebook starts beside the chain, when its controller registers with the first scene.
    std::vector<std::string> expected = {"init_start", "application_id_start", "facebook_init_start",
                                         "application_id_finish", "appmetrica_init_start", "facebook_init_finish",
                                         "appmetrica_init_finish", "user_consent_start",
                                         "firebase_init_start", "user_consent_finish", "firebase_init_finish",
                                         "firebase_remote_config_loading_start", "firebase_remote_config_loading_finish",
                                         // the MAX router, made with the game's services, starts its SDKs
                                         "applovin_max_init_start", "appsflyer_init_start", "appsflyer_init_finish",
                                         "applovin_max_init_finish",
                                         // the seven finish events are in
                                         "init_finish"};
    // Compares the whole list, so a missing, extra or repeated step fails as well as a wrong
    // order. Steps overlap on purpose in it: Firebase starts before the consent flow finishes.
    EXPECT_EQ(steps, expected);
    ASSERT_EQ(platform::AppMetrica::get().activations().size(), 2u);
    EXPECT_FALSE(platform::AppMetrica::get().activations()[1].minimal);
    // The full activation carries the app set id, so it has to come after the application id step;
    // the minimal one before the first scene cannot have it.
    EXPECT_EQ(platform::AppMetrica::get().activations()[1].userProfileId, APIController::Instance().AppSetId());
    EXPECT_TRUE(log.contains("Environment: "));
    EXPECT_TRUE(log.contains("Firebase Remote Config Fetch and Activate succeeded"));
    // The backend client fetched its configuration and logged in after the first scene.
    bool config = false, login = false;
    for (const auto& r : w.backend.requests()) {
        config = config || r.path == MockBackend::kConfigPath;
        // `config` is already set only if the configuration was requested earlier in the list, so
        // a login sent first does not count.
        login = login || (r.path == MockBackend::kLoginPath && config);
    }
    EXPECT_TRUE(config);
    EXPECT_TRUE(login);
    EXPECT_EQ(w.backendFunnels("start_boostrap"), 1);
    EXPECT_EQ(w.backendFunnels("open_game"), 1);
    EXPECT_EQ(w.backendFunnels("end_boostrap"), 1);
    EXPECT_EQ(w.backendFunnels("start_splash"), 1);
}

TEST(StartupChain, ConsentAcceptedSendsTheTechnicalEventsAndGrantsTheNetworks) {
    World w;
    w.begin(w.profile(nlohmann::json::object()));
    ASSERT_TRUE(w.runToSplash(10));
    EXPECT_TRUE(APIController::Instance().IsGdprConsent);
    EXPECT_FALSE(w.technicalSteps().empty());
    // An optional holding true differs from an empty one, so this also proves that the consent was
    // passed on and not just left unset.
    EXPECT_EQ(platform::MaxConsent::get().hasUserConsent(), std::optional<bool>(true));
    EXPECT_EQ(platform::MaxConsent::get().doNotSell(), std::optional<bool>(false));
    EXPECT_TRUE(platform::AppMetrica::get().dataSendingEnabled());
    EXPECT_EQ(platform::Analytics::get().collectionEnabled(), true);
    EXPECT_FALSE(platform::Analytics::get().consentCalls().empty());
}

TEST(StartupChain, ConsentDeclinedSendsNoTechnicalEventButTheFunnels) {
    World w;
    // The player closes the privacy window after half a second without accepting.
    w.begin(w.profile({{"consent", {{"privacyWindow", {{"answer", "close"}, {"delay", 0.5}}}}}}));
    ASSERT_TRUE(w.runToSplash(15));
    EXPECT_FALSE(APIController::Instance().IsGdprConsent);
    // Technical events depend on the consent, while the funnels below go to the backend all the
    // same. A gate shared by both would break one of these checks.
    EXPECT_TRUE(w.technicalSteps().empty());
    EXPECT_EQ(platform::MaxConsent::get().hasUserConsent(), std::optional<bool>(false));
    EXPECT_FALSE(platform::AppMetrica::get().dataSendingEnabled());
    EXPECT_EQ(platform::Analytics::get().collectionEnabled(), false);
    EXPECT_EQ(w.backendFunnels("start_boostrap"), 1);
    EXPECT_EQ(w.backendFunnels("start_splash"), 1);
}

TEST(StartupChain, FunnelsAndTheFirstStartFlagAreOncePerInstall) {
    World w;
    // The flags of an earlier run are stored before Begin(), since the first activation and the
    // first funnel already read them.
    w.begin(w.profile(nlohmann::json::object()), [] {
        auto& prefs = engine::Prefs::get();
        for (const char* step : {"start_boostrap", "end_boostrap", "start_splash"})
            prefs.setInt(std::string("FunnelLoading_") + step, 1);
        prefs.setInt("FunnelLog_open_game", 1);
        prefs.setInt("FirstLaunch", 0);
    });
    ASSERT_TRUE(w.runToSplash(10));
    for (const char* step : {"start_boostrap", "end_boostrap", "start_splash", "open_game"}) {
        SCOPED_TRACE(step);
        // A stored flag of 1 means that the funnel was sent in an earlier run, so none may go up
        // now.
        EXPECT_EQ(w.backendFunnels(step), 0);
    }
    auto reports = platform::AppMetrica::get().reportsNamed("technical");
    ASSERT_FALSE(reports.empty());
    for (const auto& r : reports) EXPECT_EQ(nlohmann::json::parse(r.json)["first_start"], 0) << r.json;
    // A first activation on an install that has run before is reported as an update. This is the
    // minimal one, made before the first scene.
    EXPECT_TRUE(platform::AppMetrica::get().activations().at(0).firstActivationAsUpdate);
}

TEST(StartupChain, TheFirstRunStoresItsFunnelsAndLeavesFirstLaunch) {
    World w;
    w.begin(w.profile(nlohmann::json::object()));
    ASSERT_TRUE(w.runToSplash(10));
    auto& prefs = engine::Prefs::get();
    // The default of 1 is the opposite of what is expected, so a key that was not written fails
    // here. The funnel keys below use a default of 0 for the same reason.
    EXPECT_EQ(prefs.getInt("FirstLaunch", 1), 0);
    for (const char* key : {"FunnelLoading_start_boostrap", "FunnelLoading_end_boostrap", "FunnelLoading_start_splash",
                            "FunnelLog_open_game"})
        EXPECT_EQ(prefs.getInt(key, 0), 1) << key;
    // The pref is already 0 by the end of this run, yet all its reports say 1: the value has to be
    // taken at the start and kept.
    for (const auto& r : platform::AppMetrica::get().reportsNamed("technical"))
        EXPECT_EQ(nlohmann::json::parse(r.json)["first_start"], 1) << r.json;
}

// A cloud push needs both a Firebase user and a stored provider login. The test supplies the first
// alone and sees no push, then adds the second.
TEST(StartupChain, TheGameStateReachesTheAnalyticsAndTheCloudPushFollowsTheSignIn) {
    World w;
    w.begin(w.profile(nlohmann::json::object()));
    ASSERT_TRUE(w.runToSplash(10));
    auto& firebase = FirebaseServiceController::Instance();
    EXPECT_EQ(firebase.LevelName(), "1_1");  // the wired progress view: hotel 1, level 1
    const auto* progress = firebase.ProgressView();
    const auto* record = firebase.Record();
    // Both are used as pointers below, so the test stops here if either was not wired.
    ASSERT_TRUE(progress && record);
    EXPECT_TRUE(nlohmann::json::parse(record->RecordJson()).is_object());
    EXPECT_EQ(progress->GamesPlayed(), DataController::Instance().gameData().GamePlayedCount);
    EXPECT_EQ(progress->PlayerClass(), 0);
    // Not signed in: saves never reach the cloud.
    auto& cloud = platform::RealtimeDatabase::get();
    firebase.SetFirebaseUser(FirebaseUser{"fb-user-1", "Player"});
    DataController::Instance().SaveData();
    // Longer than the 5 s push delay, so the missing node means that the push was refused and not
    // that it was still waiting.
    w.h->runFor(6);
    EXPECT_FALSE(cloud.peek("fb-user-1").has_value());
    // Signed in with Apple: the push follows 5 s after the save.
    engine::Prefs::get().setString(AccountTransactionController::kAppleUserIdKey, "apple-1");
    DataController::Instance().SaveData();
    w.h->runFor(6);
    ASSERT_TRUE(cloud.peek("fb-user-1").has_value());
    // Both sides are parsed, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(*cloud.peek("fb-user-1")), nlohmann::json::parse(record->RecordJson()));
}

// Covers the two kinds of panel: one that owes its content and pays on the claim, and one that
// shows what a purchase has already granted.
TEST(StartupChain, ShopRewardsOpenTheRewardPanelWhichGrantsAClaimOnce) {
    World w;
    w.begin(w.profile(nlohmann::json::object()));
    ASSERT_TRUE(w.runToSplash(10));
    auto& data = DataController::Instance();
    const int gems = data.Gem();
    w.h->engine().createObject("FreeGem").addComponent<FreeGemPack>().OnClickClaim();
    EXPECT_EQ(RewardPanel::PendingGrants(), 1u);  // owed from the press on, before the panel opens
    EXPECT_EQ(data.Gem(), gems);
    w.h->runFor(0.3);
    auto* panel = w.h->engine().findObjectOfType<RewardPanel>();
    ASSERT_NE(panel, nullptr);
    panel->OnClickReceiveReward();
    // The second press comes with no frame in between, while the panel is still at hand, and must
    // not pay again.
    panel->OnClickReceiveReward();
    EXPECT_EQ(data.Gem(), gems + FreeGemPack::kGems);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
    // Gives the claimed panel time to go, so the look-up below finds the one opened for the bought
    // pack.
    w.h->runFor(0.5);
    // A bought pack was granted by the purchase: its panel shows it and grants nothing more.
    Pack bought;
    bought.id = "gem_pack_test";
    bought.gem = 100;
    IAPPackController::Instance().ShowRewardPanel(bought, false, nullptr, false, false, "default", 2);
    w.h->runFor(0.3);
    panel = w.h->engine().findObjectOfType<RewardPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pack.gem, 100);
    panel->OnClickReceiveReward();
    // The total is unchanged although the panel shows 100 gems; paying here would grant the
    // purchase twice.
    EXPECT_EQ(data.Gem(), gems + FreeGemPack::kGems);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
}

// The delay is text where a number belongs. World::begin() is bypassed because it asserts success,
// and the chain is a local declared after `w`, so it is destroyed before the harness it runs on.
TEST(StartupChain, AMalformedDeviceProfileStopsBeforeTheFirstScene) {
    World w;
    std::ofstream(w.files / "device.json", std::ios::trunc) << R"({"firebase": {"dependencyDelay": "soon"}})";
    w.h = std::make_unique<EngineHarness>(w.assets.str());
    w.expectServiceErrors();
    StartupOptions o;
    o.deviceFile = (w.files / "device.json").string();
    StartupChain chain(w.h->engine(), o);
    std::string error;
    EXPECT_FALSE(chain.Begin(error));
    // The message has to name the profile section at fault, quotes included.
    EXPECT_NE(error.find("\"firebase\""), std::string::npos) << error;
    EXPECT_FALSE(chain.FirstSceneLoaded());
    // The backend's object is made before the first scene in a good start, so its absence shows
    // that the profile is checked before that too.
    EXPECT_EQ(w.h->engine().find("TavriObject"), nullptr);
}

TEST(StartupChain, RunToSplashGivesUpAtItsBound) {
    World w;
    std::ofstream(w.files / "device.json", std::ios::trunc)
        << w.profile({{"consent", {{"privacyWindow", {{"answer", "none"}}}}}});
    w.h = std::make_unique<EngineHarness>(w.assets.str());
    w.expectServiceErrors();
    StartupOptions o;
    o.deviceFile = (w.files / "device.json").string();
    o.backendSettingsFile = (w.files / "backend.json").string();
    // Well below the time a silent player could take, which makes the bound the thing that ends
    // the run.
    o.splashBoundSeconds = 12;
    StartupChain chain(w.h->engine(), o);
    std::string error;
    EXPECT_FALSE(chain.RunToSplash(error, 0.05));  // the player never answers the privacy window
    EXPECT_NE(error.find("not reached within"), std::string::npos) << error;
    // The clock may pass the 12 s bound by less than a second, so the chain has to look at it
    // while it waits for the player.
    EXPECT_LT(w.realTime(), 13);
}

}  // namespace
}  // namespace game
