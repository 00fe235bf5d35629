/*
 * Drives the attribution glue on an engine with manual clocks and checks what it sends to Adjust,
 * what it keeps in Prefs and what it queues for the backend. The fixture writes the asset files
 * first, then boot brings up the engine, a client that already has its configuration, and last the
 * glue. A test then raises ad impressions, level logs, a login or SDK callbacks and reads back the
 * tokens, stored keys and requests. Tests with several cases drop the engine at the end of a case
 * and boot again, while the asset directory and the scripted backend live on for the whole test.
 */
#include "services/analytics/TavriAdjustInfo.h"
#include <algorithm>

#include <fstream>
#include <memory>

#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>

#include "backend/analytics/EventQueue.h"
#include "backend/analytics/TavriAnalytics.h"
#include "backend/TavriCore.h"
#include "backend/TavriInitialization.h"
#include "backend/Utils.h"
#include "engine/device/Device.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "platform/adjust/Adjust.h"
#include "platform/adjust/AdjustComponent.h"
#include "platform/facebook/FacebookSdk.h"
#include "services/analytics/TavriFacebookInfo.h"
#include "support/EngineHarness.h"
#include "support/MockBackend.h"
#include "support/TempDir.h"

namespace game {
namespace {

using testing_support::EngineHarness;
using testing_support::MockBackend;
using testing_support::MockLoginAnswer;
using testing_support::TempDir;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The gaps in this table matter as much as its rows. Show_adfull ends at 3, so a fourth
// interstitial has no numbered event; Start_level_1_1 and Start_level_1_2 share one token;
// Start_level_1_3 has an empty one. Changing a row changes the token lists expected below.
constexpr const char* kTable = R"([
  {"eventName": "Inter_impression", "eventToken": "inter"},
  {"eventName": "Show_adfull_1", "eventToken": "full1"},
  {"eventName": "Show_adfull_2", "eventToken": "full2"},
  {"eventName": "Show_adfull_3", "eventToken": "full3"},
  {"eventName": "Interstitial_Impression_day", "eventToken": "interday"},
  {"eventName": "Reward_impression", "eventToken": "reward"},
  {"eventName": "Show_reward_1", "eventToken": "rew1"},
  {"eventName": "Show_reward_2", "eventToken": "rew2"},
  {"eventName": "Reward_Impression_day", "eventToken": "rewday"},
  {"eventName": "Banner_impression", "eventToken": "banner"},
  {"eventName": "Banner_Impression_day", "eventToken": "bannerday"},
  {"eventName": "Start_level_1_1", "eventToken": "start"},
  {"eventName": "Start_level_1_2", "eventToken": "start"},
  {"eventName": "Start_level_1_3", "eventToken": ""},
  {"eventName": "Day0_retention", "eventToken": "day0"},
  {"eventName": "Day2_retention", "eventToken": "day2"}
])";

// A tick is 100 nanoseconds, so a day is 86400 s times 10,000,000, which needs 64 bits.
constexpr int64_t kTicksPerDay = 864000000000;

// Assets holding a p-tracking table and the Adjust settings, a scripted backend and a client
// aimed at it, and the glue on its own object, on an engine of manual clocks.
struct Attribution : ::testing::Test {
    // Members are destroyed in reverse order, so the engine in h goes down while the scripted
    // backend and the asset directory still exist.
    TempDir assets;
    MockBackend mock;
    std::unique_ptr<EngineHarness> h;
    // These three pointers own nothing here. They are filled again by startOnEngine, so after
    // h.reset() they must not be used until the next boot.
    backend::TavriCore* client = nullptr;
    engine::GameObject* object = nullptr;
    TavriAdjustInfo* glue = nullptr;

    // The files must be in place before the glue starts. A test that wants other contents rewrites
    // or removes them before it calls boot.
    Attribution() {
        writeAsset("p-tracking.json", kTable);
        writeAsset("AdjustSettings.json", R"({"appToken": "tok123", "startManually": true})");
    }
    // The listener lists are static and outlive the fixture, so a listener left in them could be
    // called during a later test. This body runs before the members, h included, are destroyed.
    ~Attribution() override {
        backend::TavriAnalytics::OnMainLevelLog.clear();
        backend::TavriAnalytics::OnAdimpressionLog.clear();
    }

    // The temporary stream closes at the end of the statement, so the text is on disk before boot
    // reads it. Writing an existing name replaces its contents.
    void writeAsset(const std::string& name, const std::string& text) { std::ofstream(assets / name) << text; }
    void removeAsset(const std::string& name) { std::filesystem::remove(assets / name); }

    // The engine, the client with the backend's configuration, and the glue started.
    void boot(int environment = 0, bool withComponent = true) {
        // The new harness is built before the assignment destroys the old one, so a test that
        // boots again calls h.reset() first to avoid having two at once.
        h = std::make_unique<EngineHarness>(assets.str());
        startOnEngine(environment, withComponent);
    }
    // Kept apart from boot so that a test can prepare the SDK on a fresh engine before the glue
    // starts. It has to return void because the ASSERT macros return from the function they stand
    // in.
    void startOnEngine(int environment = 0, bool withComponent = true) {
        h->expectError("not found");  // the mock's answer to the requests it has no script for
        client = backend::TavriInitialization::CreateClient(backend::TavriSettings::LoadFromText(mock.settingsJson()));
        ASSERT_NE(client, nullptr);
        // The answer has to be scripted before GetConfig sends its request. The environment number
        // is spliced into the JSON, so 1 gives {"environment":1,"data":"{}"}.
        mock.answer("GET", MockBackend::kConfigPath,
                    MockBackend::json(200, R"({"environment":)" + std::to_string(environment) + R"(,"data":"{}"})"));
        bool configured = false;
        client->GetConfig([&](const backend::ConfigResponse&) { configured = true; });
        // Waiting here makes the backend's environment known before the glue is added, and the
        // glue picks sandbox or production from it.
        ASSERT_TRUE(h->waitFor([&] { return configured; }));
        object = &h->engine().createObject("Adjust");
        // The Adjust component goes on the object before the glue, which shares that object with
        // it. Leaving it out produces the error case of the set-up test.
        if (withComponent) object->addComponent<platform::AdjustComponent>();
        glue = &object->addComponent<TavriAdjustInfo>();
        h->step();
        h->step();
    }
    // Call after boot, since it needs the client. createdAt is the install date in ticks, and 0
    // stands for no install date, in which case no retention event is expected.
    void login(int64_t createdAt = 0) {
        MockLoginAnswer answer;
        answer.createdAt = createdAt;
        mock.answer("POST", MockBackend::kLoginPath, MockBackend::login(answer));
        engine::Prefs::get().setString("CountryCode", "VN");
        client->Init();
        ASSERT_TRUE(h->waitFor([&] { return client->IsLoggedIn(); }));
        h->step();
        h->step();
    }
    platform::Adjust& adjust() { return platform::Adjust::get(); }
    std::vector<std::string> tracked() const { return platform::Adjust::get().trackedEvents(); }
    // Only the ad type varies; the other arguments are fixed because the expected tokens depend on
    // the type alone.
    void impression(const std::string& adType) {
        backend::TavriAnalytics::AdImpressionLog("1_1", "AppLovin", "src", adType, "unit", "pl", "", "", 0.1);
    }
    // Reads the harness's wall clock, not the machine's, so the result moves with
    // advanceWallClock.
    int64_t todayTicks() const { return backend::Utils::ToTicks(h->wall().utcNow()); }
    // The parameters between sdkVersion and utcTime of every queued event with this name.
    static std::vector<Pairs> queued(const std::string& name) {
        // The queue can only be read by emptying it, so everything is taken out, the matching
        // events are copied, and the whole list is put back in its old order.
        std::vector<Pairs> found;
        std::vector<backend::EventItem> all;
        while (auto e = backend::EventQueue::Shared().TryDequeue()) all.push_back(*e);
        for (const auto& e : all) {
            if (*e.eventName != name) continue;
            Pairs pairs;
            // Skips the first and last parameter: with 7 parameters the loop takes indexes 1 to 5.
            // Writing i + 1 < size() instead of i < size() - 1 keeps an empty list from wrapping
            // the unsigned size.
            for (size_t i = 1; i + 1 < e.parameters->size(); ++i)
                pairs.emplace_back(*(*e.parameters)[i].name, *(*e.parameters)[i].value);
            found.push_back(pairs);
        }
        // Without this a second call would find nothing, and the environment test asks for success
        // and failure events one after the other.
        backend::EventQueue::Shared().EnqueueAll(all);
        return found;
    }
};

TEST_F(Attribution, ThreeInterstitialsCountOnceEachAndTheDayEventOncePerServerDay) {
    boot();
    for (int i = 0; i < 3; ++i) impression("interstitial");
    // The first impression sends inter, full1 and interday. The second and third send inter with
    // full2 and full3, and no day event because the stamp already holds today.
    EXPECT_EQ(tracked(), (std::vector<std::string>{"inter", "full1", "interday", "inter", "full2", "inter", "full3"}));
    EXPECT_EQ(engine::Prefs::get().getInt(TavriAdjustInfo::kInterCountKey), 3);
    auto stamp = std::stoll(engine::Prefs::get().getString(TavriAdjustInfo::kInterDayKey));
    EXPECT_EQ(stamp % kTicksPerDay, 0);  // midnight of the server-UTC day
    EXPECT_EQ(stamp / kTicksPerDay, todayTicks() / kTicksPerDay);

    // A whole day later the day event is due again, but the counter runs on from 3 to 4 instead of
    // restarting. The 7 earlier tokens plus inter and interday make 9.
    h->advanceWallClock(86400);
    impression("interstitial");
    EXPECT_EQ(tracked().size(), 9u);  // the fourth has no Show_adfull row
    EXPECT_EQ(tracked().back(), "interday");
    EXPECT_EQ(engine::Prefs::get().getInt(TavriAdjustInfo::kInterCountKey), 4);
}

TEST_F(Attribution, EachAdTypeHasItsEventsCounterAndDayStamp) {
    struct Case {
        const char* adType;
        std::vector<std::string> firstTwo;  // tokens of two impressions on one day
        const char* countKey;               // nullptr: not counted
        const char* dayKey;
    };
    // For rewarded, the first impression gives reward, rew1 and rewday, the second reward and
    // rew2. Banners have a day event but no counter or numbered events. The last two types match
    // nothing, so they send nothing.
    const Case cases[] = {
        {"rewarded", {"reward", "rew1", "rewday", "reward", "rew2"}, TavriAdjustInfo::kRewardCountKey,
         TavriAdjustInfo::kRewardDayKey},
        {"banner", {"banner", "bannerday", "banner"}, nullptr, TavriAdjustInfo::kBannerDayKey},
        {"nativeish", {}, nullptr, nullptr},
        {"native", {}, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adType);
        boot();
        impression(c.adType);
        impression(c.adType);
        EXPECT_EQ(tracked(), c.firstTwo);
        auto& prefs = engine::Prefs::get();
        if (c.countKey) {
            EXPECT_EQ(prefs.getInt(c.countKey), 2);
        }
        // No case here shows an interstitial, so this key appearing would mean that one type had
        // written to another's counter.
        EXPECT_FALSE(prefs.hasKey(TavriAdjustInfo::kInterCountKey));
        if (c.dayKey) {
            EXPECT_TRUE(prefs.hasKey(c.dayKey));
        }
        h.reset();
    }
}

// A stored count at int's largest (an edited file) stays there, never wrapping to a negative name.
TEST_F(Attribution, AStoredCountAtTheLargestIntStaysThere) {
    boot();
    // Stored after boot, so the test also relies on the glue reading the count from Prefs at the
    // impression; a value cached at start would give another result.
    engine::Prefs::get().setInt(TavriAdjustInfo::kRewardCountKey, INT_MAX);
    impression("rewarded");
    EXPECT_EQ(engine::Prefs::get().getInt(TavriAdjustInfo::kRewardCountKey), INT_MAX);
    for (const auto& token : tracked()) EXPECT_EQ(token.find('-'), std::string::npos) << token;
}

TEST_F(Attribution, AStoredDayStampThatIsNoNumberCountsAsAnotherDay) {
    boot();
    // The text has no leading digits to parse. It must count as a day other than today without
    // throwing, so the day event goes out.
    engine::Prefs::get().setString(TavriAdjustInfo::kBannerDayKey, "yesterday");
    impression("banner");
    EXPECT_EQ(tracked(), (std::vector<std::string>{"banner", "bannerday"}));
}

TEST_F(Attribution, ATokenSharedByTwoNamesIsSentOncePerInstallAcrossRuns) {
    boot();
    backend::TavriAnalytics::LevelLog("1_1", backend::LevelTrackingStatus::start, 0);
    backend::TavriAnalytics::LevelLog("1_1", backend::LevelTrackingStatus::win, 30);
    backend::TavriAnalytics::LevelLog("1_2", backend::LevelTrackingStatus::start, 0);
    backend::TavriAnalytics::LevelLog("1_9", backend::LevelTrackingStatus::start, 0);  // not in the table
    // Four logs give one token: 1_1 sends start, the win adds nothing, 1_2 maps to the token
    // already sent, and 1_9 has no row. What is remembered is the token, not the event name.
    EXPECT_EQ(tracked(), std::vector<std::string>{"start"});
    EXPECT_EQ(engine::Prefs::get().getString(TavriAdjustInfo::kSentKey), "start");
    // An empty token sends nothing but is kept like any other.
    backend::TavriAnalytics::LevelLog("1_3", backend::LevelTrackingStatus::start, 0);
    EXPECT_EQ(tracked(), std::vector<std::string>{"start"});
    // The list is joined with commas, so "start" followed by an empty token is stored with a
    // trailing comma.
    EXPECT_EQ(engine::Prefs::get().getString(TavriAdjustInfo::kSentKey), "start,");

    // The next run reads the list back, empty pieces kept.
    auto& second = h->engine().createObject("Adjust2").addComponent<TavriAdjustInfo>();
    // A second glue on the same engine shares its Prefs and so stands in for the next run.
    // Splitting "start," must give two pieces; dropping the empty one would lose the record that
    // the empty token was handled. The list is read without an engine step after adding the
    // component.
    EXPECT_EQ(second.OnceOnlyTokens(), (std::vector<std::string>{"start", ""}));
}

TEST_F(Attribution, ADuplicatedNameRejectsTheWholeTable) {
    writeAsset("p-tracking.json", R"([{"eventName": "Inter_impression", "eventToken": "a"},
                                      {"eventName": "Inter_impression", "eventToken": "b"},
                                      {"eventName": "Banner_impression", "eventToken": "c"}])");
    boot();
    EXPECT_EQ(h->log().count("Duplicate eventName: Inter_impression appears 2 times"), 1u);
    EXPECT_FALSE(h->log().contains("No duplicate eventName found."));
    EXPECT_TRUE(glue->TrackingTable().empty());
    impression("interstitial");
    // Banner_impression occurs once, yet it sends nothing either: one duplicate drops the unique
    // rows too.
    impression("banner");
    EXPECT_TRUE(tracked().empty());
    EXPECT_TRUE(adjust().isStarted());  // nothing else is disabled
}

TEST_F(Attribution, AMissingOrUnreadableTableLeavesItEmpty) {
    removeAsset("p-tracking.json");
    boot();
    EXPECT_TRUE(h->log().contains("Cannot load tracking data: file not found."));
    EXPECT_TRUE(glue->TrackingTable().empty());
    h.reset();

    writeAsset("p-tracking.json", "not json");
    boot();
    EXPECT_TRUE(glue->TrackingTable().empty());
    // Unlike a missing file, text that does not parse still reaches the duplicate check as an
    // empty table, so the message that none was found is logged.
    EXPECT_TRUE(h->log().contains("No duplicate eventName found."));
}

TEST_F(Attribution, SetUpStartsTheSdkOnlyWithTheComponentItsSwitchAndAToken) {
    struct Case {
        const char* title;
        bool component;
        const char* settings;
        bool started;
        const char* error;
    };
    // A null error means that no message is looked for. The other cases each break one condition
    // and name the message it must log.
    const Case cases[] = {
        {"ready", true, R"({"appToken": "tok123", "startManually": true})", true, nullptr},
        {"no component", false, R"({"appToken": "tok123"})", false, "SetAdjustInfo error: no Adjust component"},
        {"switch off", true, R"({"appToken": "tok123", "startManually": false})", false,
         "Please set Adjust is Start SDK Manually!"},
        {"empty token", true, R"({"appToken": ""})", false, "app token is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        writeAsset("AdjustSettings.json", c.settings);
        boot(0, c.component);
        EXPECT_EQ(adjust().isStarted(), c.started);
        if (c.error) {
            EXPECT_TRUE(h->log().contains(c.error));
        }
        // The global parameters go in every case, in order.
        auto& globals = adjust().globalCallbackParameters();
        // ASSERT stops the test before the indexing below if the list is short. There are four
        // entries because no user has logged in; userId is added by the login.
        ASSERT_EQ(globals.size(), 4u);
        EXPECT_EQ(globals[0], (std::pair<std::string, std::string>{"appId", "app1"}));
        EXPECT_EQ(globals[1].first, "deviceId");
        EXPECT_EQ(globals[2].first, "appVersion");
        EXPECT_EQ(globals[3], (std::pair<std::string, std::string>{"os", "1"}));
        // Without the component no listener is added; otherwise both are.
        EXPECT_EQ(backend::TavriAnalytics::OnMainLevelLog.size(), c.component ? 1u : 0u);
        // The listeners depend on the component alone: with the switch off or the token empty the
        // SDK does not start, yet both are added. The zero expected right after the first case
        // also shows that listeners do not survive their engine.
        EXPECT_EQ(backend::TavriAnalytics::OnAdimpressionLog.size(), c.component ? 1u : 0u);
        // The object belongs to the engine about to be destroyed, so the pointer is cleared first.
        object = nullptr;
        h.reset();
    }
}

TEST_F(Attribution, TheBackendEnvironmentChoosesSandboxAndItsEventReports) {
    struct Case { int backendEnvironment; platform::AdjustEnvironment adjust; bool reports; };
    // Only 1 selects the sandbox. The 7 shows that an unknown environment falls back to production
    // rather than to the sandbox.
    const Case cases[] = {
        {0, platform::AdjustEnvironment::Production, false},
        {1, platform::AdjustEnvironment::Sandbox, true},
        {7, platform::AdjustEnvironment::Production, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backendEnvironment);
        boot(c.backendEnvironment);
        ASSERT_TRUE(adjust().isStarted());
        const auto& config = *adjust().startedConfig();
        EXPECT_EQ(config.environment, c.adjust);
        EXPECT_EQ(config.appToken, "tok123");
        EXPECT_EQ(config.logLevel, c.reports ? platform::AdjustLogLevel::Verbose : platform::AdjustLogLevel::Info);
        // The environment must also be written to the component, so that it agrees with the
        // configuration the SDK was started with.
        EXPECT_EQ(object->getComponent<platform::AdjustComponent>()->environment, c.adjust);
        // Both callbacks are fired in production too, where the expectation is that nothing gets
        // queued.
        adjust().fireEventSuccess({"ad1", "ok", "t1", "tokA", "cb1"});
        adjust().fireEventFailure({"ad1", "bad", "t2", "tokB", "cb2"});
        auto ok = queued("adjust_event_success_log");
        auto failed = queued("adjust_event_fail_log");
        if (c.reports) {
            ASSERT_EQ(ok.size(), 1u);
            EXPECT_EQ(ok[0], (Pairs{{"adid", "ad1"}, {"message", "ok"}, {"timestamp", "t1"}, {"eventToken", "tokA"},
                                    {"callbackId", "cb1"}}));
            ASSERT_EQ(failed.size(), 1u);
            EXPECT_EQ(failed[0][1], (std::pair<std::string, std::string>{"message", "bad"}));
            EXPECT_TRUE(h->log().contains("Adjust OnEventSuccess: ok"));
            EXPECT_TRUE(h->log().contains("Adjust OnEventFailure: bad"));
        } else {
            EXPECT_TRUE(ok.empty());
            EXPECT_TRUE(failed.empty());
        }
        h.reset();
    }
}

TEST_F(Attribution, TheAttributionNamesTheInstallChannelAndIsLoggedWithTheAdjustId) {
    struct Case { const char* campaign; const char* channel; };
    // The channel is the network name, with an underscore and the campaign added when there is
    // one: "Organic" and "c1" give "Organic_c1". An empty campaign leaves no trailing underscore.
    const Case cases[] = {{"", "Organic"}, {"c1", "Organic_c1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        boot();
        // The id becomes available after 0.1 s. The channel is set at once, while the log entry
        // has to wait, so the queue is still empty before runFor(0.2) and holds one entry after
        // it.
        adjust().setAdid("adid-42", 0.1);
        platform::AdjustAttribution a;
        a.network = "Organic";
        a.campaign = c.campaign;
        a.trackerToken = "trk";
        adjust().fireAttribution(a);
        EXPECT_EQ(client->GetInstallChannel(), c.channel);
        EXPECT_TRUE(queued("adjust_attribution_log").empty());  // waits for the id
        h->runFor(0.2);
        auto logs = queued("adjust_attribution_log");
        ASSERT_EQ(logs.size(), 1u);
        // Fields without a value are sent as empty strings and not left out, and a cost that was
        // not set is written as "0".
        EXPECT_EQ(logs[0], (Pairs{{"adid", "adid-42"}, {"network", "Organic"}, {"adgroup", ""}, {"campaign", c.campaign},
                                  {"creative", ""}, {"clickLabel", ""}, {"trackerName", ""}, {"trackerToken", "trk"},
                                  {"costType", ""}, {"costAmount", "0"}, {"costCurrency", ""},
                                  {"fbInstallReferrer", ""}}));
        h.reset();
    }
}

TEST_F(Attribution, TheCostAmountIsWrittenInTheDeviceCulture) {
    boot();
    // Changed before the attribution fires, because the amount is turned into text while that is
    // handled.
    engine::Device::get().mutableInfo().decimalSeparator = ',';
    platform::AdjustAttribution a;
    a.network = "net";
    a.costAmount = 0.25;
    adjust().fireAttribution(a);
    h->runFor(0.1);
    auto logs = queued("adjust_attribution_log");
    ASSERT_EQ(logs.size(), 1u);
    // Index 9 is the cost amount in the parameter order that the test above spells out in full.
    EXPECT_EQ(logs[0][9], (std::pair<std::string, std::string>{"costAmount", "0,25"}));
}

TEST_F(Attribution, ALoginAddsTheUserAndSendsTheRetentionDayOnce) {
    boot();
    int64_t now = todayTicks();
    // Created exactly two days before the harness's now, so the age is 2 and the Day2_retention
    // row applies. The clock belongs to the engine, so now can only be read after boot.
    login(now - 2 * kTicksPerDay);
    auto& globals = adjust().globalCallbackParameters();
    EXPECT_EQ(globals.back(), (std::pair<std::string, std::string>{"userId", "user-1"}));
    EXPECT_EQ(tracked(), std::vector<std::string>{"day2"});
    h.reset();

    // The install day itself is day 0; without an install date nothing goes.
    boot();
    login(now);
    EXPECT_EQ(tracked(), std::vector<std::string>{"day0"});
    h.reset();
    boot();
    login(0);
    EXPECT_TRUE(tracked().empty());
    // The missing install date holds back the retention event but not the user id.
    EXPECT_EQ(adjust().globalCallbackParameters().back().first, "userId");
}

TEST_F(Attribution, TheSdkIsReportedWithAnEmptyVersionFirstWhenItsAnswerComesLate) {
    struct Case { double versionDelay; std::vector<std::string> versions; };
    // With 0.05 s the version arrives within the run below, giving an empty report and a filled
    // one. With -1 the expected list holds the empty report alone.
    const Case cases[] = {{0.05, {"", "5.1.0"}}, {-1, {""}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.versionDelay);
        h = std::make_unique<EngineHarness>(assets.str());
        // The delay must be set before the glue starts and asks for the version, so this test
        // builds the harness itself and calls startOnEngine instead of boot.
        platform::Adjust::get().setSdkVersion("5.1.0", c.versionDelay);
        startOnEngine();
        h->runFor(0.1);
        // The scripted backend outlives the engine, so requests from earlier cases are still
        // counted. Each case measures from this baseline.
        size_t before = mock.count("/api/tester/check/adjust");
        login();
        ASSERT_TRUE(h->waitFor([&] { return mock.count("/api/tester/check/adjust") >= before + c.versions.size(); }));
        // Runs on a little after the expected number has arrived, so that a surplus report would
        // show up in the exact count below.
        h->runFor(0.1);
        auto checks = mock.requests("/api/tester/check/adjust");
        ASSERT_EQ(checks.size(), before + c.versions.size());
        // The two reports travel on separate transfers, so the server may see them in either order.
        std::vector<std::string> seen;
        for (size_t i = 0; i < c.versions.size(); ++i) {
            auto body = nlohmann::json::parse(checks[before + i].body);
            // The "-" default tells a missing field from one sent empty, which matters because an
            // empty version is a valid answer here.
            seen.push_back(body.value("sdkVersion", "-"));
            EXPECT_EQ(body.value("appTokenKey", "-"), "tok123");
            EXPECT_EQ(body.value("environment", "-"), "Production");
        }
        // The empty string sorts before "5.1.0", so sorting gives the order of the expected lists
        // whatever order the reports arrived in.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, c.versions);
        h.reset();
    }
}

TEST_F(Attribution, TheFacebookSettingsAreReportedToTheBackend) {
    writeAsset("FacebookSettings.json", R"({"appId": "fb-app", "clientToken": "fb-client"})");
    boot();
    // Called before the login, and the report must still reach the backend once the user is logged
    // in.
    TavriFacebookInfo::SetFacebookInfo();
    login();
    ASSERT_TRUE(h->waitFor([&] { return mock.count("/api/tester/check/facebook") == 1; }));
    auto body = nlohmann::json::parse(mock.requests("/api/tester/check/facebook").at(0).body);
    EXPECT_EQ(body.value("appId", "-"), "fb-app");
    EXPECT_EQ(body.value("clientToken", "-"), "fb-client");
}

// Uses a bare harness without the fixture, so no client is created. The call must end in a logged
// error instead of failing, and the harness is there to capture the log.
TEST(TavriFacebookInfo, WithoutABackendClientTheErrorIsLogged) {
    EngineHarness h;
    TavriFacebookInfo::SetFacebookInfo();
    EXPECT_TRUE(h.log().contains("Get FacebookSdkInfo error: "));
}

}  // namespace
}  // namespace game
