/*
 * Checks what one game event turns into on its way out: a Firebase event with ordered parameters
 * and, for some events, a backend log and an AppMetrica event as mirrors. A table holds the
 * expected result per call, and one test runs it row by row. Further tests cover the order of the
 * two mirrors, what a test device holds back, and the bridge itself: its hand-over to the backend
 * queue, its bounded record and its refusal of malformed logs. Bridge, analytics and queue are
 * reached through shared accessors, so state left by one case could show up in another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/analytics/EventQueue.h"
#include "engine/GameObject.h"
#include "engine/util/CallRecord.h"
#include "platform/appmetrica/AppMetrica.h"
#include "platform/firebase/Analytics.h"
#include "services/analytics/APIController.h"
#include "services/analytics/AnalyticsBridge.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"
#include "support/game/GameStateFakes.h"

namespace game {
namespace {

using testing_support::EngineHarness;
using Params = std::vector<platform::AnalyticsParameter>;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Text and whole numbers have separate helpers because the type is part of the expectation: the
// connection of a video event is the number 1 here, but the string "1" in the AppMetrica JSON.
platform::AnalyticsParameter text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
platform::AnalyticsParameter number(std::string name, int64_t value) { return {std::move(name), value}; }

struct Facade {
    EngineHarness h;
    engine::GameObject& root = h.engine().createObject("Services");
    APIController& api = root.addComponent<APIController>();
    FirebaseServiceController& firebase = root.addComponent<FirebaseServiceController>();
    AnalyticsBridge& bridge = AnalyticsBridge::get();

    Facade() {
        // LogGoldEarn is given no level, yet its row expects 2_7. Such values come from this fixed
        // progress, so it has to be in place before an event is logged.
        firebase.SetProgressView(std::make_shared<fakes::FixedProgress>());
        bridge.clear();  // waking queued technical events only; they are not part of these cases
    }
};

struct EventCase {
    const char* title;
    std::function<void(FirebaseServiceController&)> call;
    std::string event;
    Params params;
    // For both mirrors an empty optional means that nothing may be sent there, not that the mirror
    // goes unchecked.
    std::optional<std::pair<std::string, Fields>> backend;
    std::optional<std::pair<std::string, std::string>> appMetrica;  // name, JSON
    // Compared only for rows with an AppMetrica event. The start, win, lose and quit rows set it;
    // the video rows leave it false and so expect no buffer send.
    bool sendsBuffer = false;
};

// Fields are compared as a vector, so their order counts, and entries such as group and subGroup
// must be present even though they are empty.
const Fields kResourceEarnGold = {{"targetLevel", "2_7"}, {"flowType", "earn"}, {"currency", "gold"},
                                  {"source", "win"},      {"sourceDetail", ""},  {"amount", "40"},
                                  {"group", ""},          {"userType", "4"},     {"subGroup", ""}};

std::vector<EventCase> cases() {
    auto resource = [](const char* flow, const char* currency) {
        Fields f = kResourceEarnGold;
        // Index 1 is flowType and index 2 is currency in the row above; reordering that row would
        // patch the wrong fields.
        f[1].second = flow;
        f[2].second = currency;
        return f;
    };
    auto ads = [](const char* action) {
        return Fields{{"targetLevel", "2_7"}, {"adType", "videoReward"}, {"adWhere", "spin"}, {"group", ""},
                      {"userType", "4"},      {"actionType", action},    {"subGroup", ""}};
    };
    // The time and continue values are the second and third arguments of Tracklevel, 95 and 1,
    // written as strings.
    auto levelFinish = [](const char* result) {
        return std::string(R"({"level_number":"7","level_name":"2_7","level_count":"12","level_random":"0",)") +
               R"("level_type":"normal","result":")" + result + R"(","time":"95","continue":"1"})";
    };
    // The status is a digit for what happened to the level: 0 for start, 1 for win, 2 for lose and
    // 3 for quit, as the rows below pair them.
    auto level = [](const char* status) {
        return Fields{{"currentLevel", "2_7"}, {"status", status}, {"group", ""}, {"userType", "4"}, {"subGroup", ""}};
    };
    // The amount stays a number, and the source passed to the call ends up as item_name. Earning
    // and spending differ only in the event name, so both share these parameters.
    auto currency = [](const char* c) {
        return Params{text("virtual_currency_name", c), number("value", 40), text("item_name", "win")};
    };
    const std::string videoJson = R"({"ad_type":"rewarded","placement":"spin","result":"ok","connection":"1"})";
    const Params videoParams = {text("level_name", "2_7"), text("ad_type", "rewarded"), text("placement", "spin"),
                                text("result", "ok"), number("connection", 1)};
    // In the level rows the parameter name is the word passed in plus Turn, so replay still gives
    // replayTurn although it has no mirrors. A quit reaches AppMetrica as game_closed, while its
    // Firebase parameter stays quitTurn.
    return {
        {"gold earn", [](auto& f) { f.LogGoldEarn("win", 40); }, "earn_virtual_currency", currency("gold"),
         std::pair{std::string("ResourceLog"), resource("earn", "gold")}, std::nullopt},
        {"gold spend", [](auto& f) { f.LogGoldSpend("win", 40); }, "spend_virtual_currency", currency("gold"),
         std::pair{std::string("ResourceLog"), resource("spend", "gold")}, std::nullopt},
        {"gem earn", [](auto& f) { f.LogGemEarn("win", 40); }, "earn_virtual_currency", currency("gem"),
         std::pair{std::string("ResourceLog"), resource("earn", "gem")}, std::nullopt},
        {"gem spend", [](auto& f) { f.LogGemSpend("win", 40); }, "spend_virtual_currency", currency("gem"),
         std::pair{std::string("ResourceLog"), resource("spend", "gem")}, std::nullopt},
        {"first purchase", [](auto& f) { f.LogFirstIAP("shop", "2_7"); }, "first_inapp",
         {text("level_name", "2_7"), text("source", "shop")}, std::nullopt, std::nullopt},
        {"delete account", [](auto& f) { f.LogDeleteAccount("Click"); }, "delete_account_data",
         {text("source", "Click")}, std::nullopt, std::nullopt},
        {"ad show", [](auto& f) { f.TrackAdShow("spin"); }, "track_ads_reward",
         {text("source", "spin"), number("adshow", 1)}, std::pair{std::string("AdsLog"), ads("show")}, std::nullopt},
        {"ad viewed", [](auto& f) { f.TrackAdViewed("spin"); }, "track_ads_reward",
         {text("source", "spin"), number("adviewed", 1)}, std::pair{std::string("AdsLog"), ads("view")}, std::nullopt},
        {"first win", [](auto& f) { f.FirstWin(); }, "first_win", {text("level_name", "2_7"), number("numValue", 4)},
         std::nullopt, std::nullopt},
        {"level start", [](auto& f) { f.Tracklevel("start", 0, 0); }, "track_level",
         {text("level_name", "2_7"), number("startTurn", 1)}, std::pair{std::string("LevelLog"), level("0")},
         std::pair{std::string("level_start"),
                   std::string(R"({"level_number":"7","level_name":"2_7","level_count":"12","level_random":"0",)") +
                       R"("level_type":"normal"})"},
         true},
        {"level win", [](auto& f) { f.Tracklevel("win", 95, 1); }, "track_level",
         {text("level_name", "2_7"), number("winTurn", 1)}, std::pair{std::string("LevelLog"), level("1")},
         std::pair{std::string("level_finish"), levelFinish("win")}, true},
        {"level lose", [](auto& f) { f.Tracklevel("lose", 95, 1); }, "track_level",
         {text("level_name", "2_7"), number("loseTurn", 1)}, std::pair{std::string("LevelLog"), level("2")},
         std::pair{std::string("level_finish"), levelFinish("lose")}, true},
        {"level quit", [](auto& f) { f.Tracklevel("quit", 95, 1); }, "track_level",
         {text("level_name", "2_7"), number("quitTurn", 1)}, std::pair{std::string("LevelLog"), level("3")},
         std::pair{std::string("level_finish"), levelFinish("game_closed")}, true},
        {"level other", [](auto& f) { f.Tracklevel("replay", 95, 1); }, "track_level",
         {text("level_name", "2_7"), number("replayTurn", 1)}, std::nullopt, std::nullopt},
        {"skin bought", [](auto& f) { f.TrackBuySkinDressRoom("skin3"); }, "buy_skin_dressRoom",
         {text("source", "skin3")}, std::nullopt, std::nullopt},
        {"dress room", [](auto& f) { f.TrackOnClickDressRoom(); }, "On_Click_DressRoom",
         {text("source", "daily_dressroom")}, std::nullopt, std::nullopt},
        {"video available", [](auto& f) { f.TrackVideoAdsAvailable("rewarded", "spin", "ok", 1); },
         "video_ads_available", videoParams, std::nullopt, std::pair{std::string("video_ads_available"), videoJson}},
        {"video started", [](auto& f) { f.TrackVideoAdsStarted("rewarded", "spin", "ok", 1); }, "video_ads_started",
         videoParams, std::nullopt, std::pair{std::string("video_ads_started"), videoJson}},
        {"video watched", [](auto& f) { f.TrackVideoAdsWatch("rewarded", "spin", "ok", 1); }, "video_ads_watch",
         videoParams, std::nullopt, std::pair{std::string("video_ads_watch"), videoJson}},
    };
}

TEST(AnalyticsFacade, EveryEventWithItsParametersInOrderAndItsMirrors) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.title);
        // A fresh fixture per row: the checks below demand exactly one Firebase event, so
        // leftovers from the row before would fail them.
        Facade f;
        c.call(f.firebase);
        const auto& events = platform::Analytics::get().events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].name, c.event);
        EXPECT_EQ(events[0].parameters, c.params);
        const auto& logs = f.bridge.backendLogs();
        if (c.backend) {
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0].kind, c.backend->first);
            EXPECT_EQ(logs[0].fields, c.backend->second);
        } else {
            EXPECT_TRUE(logs.empty());
        }
        const auto& metrica = f.bridge.appMetricaEvents();
        if (c.appMetrica) {
            ASSERT_EQ(metrica.size(), 1u);
            EXPECT_EQ(metrica[0].name, c.appMetrica->first);
            EXPECT_EQ(metrica[0].json, c.appMetrica->second);
            EXPECT_EQ(f.bridge.bufferSends(), c.sendsBuffer ? 1 : 0);
        } else {
            EXPECT_TRUE(metrica.empty());
        }
    }
}

TEST(AnalyticsFacade, WinLogsTheBackendFirstAndLoseLogsItLast) {
    // The order between the two mirrors: both are recorded by the bridge in call order.
    Facade f;
    std::vector<std::string> order;
    f.bridge.setBackendForwarder([&](const BackendLog&) { order.push_back("backend"); });
    f.bridge.setAppMetricaForwarder([&](const AppMetricaEvent&) { order.push_back("appmetrica"); });
    f.firebase.Tracklevel("win", 95, 0);
    f.firebase.Tracklevel("lose", 95, 0);
    f.firebase.Tracklevel("start", 0, 0);
    // Read in pairs: win gives the backend and then AppMetrica, while lose and start give the
    // reverse. Both forwarders write to one list, which is what makes the order between them
    // visible.
    EXPECT_EQ(order, (std::vector<std::string>{"backend", "appmetrica", "appmetrica", "backend", "appmetrica", "backend"}));
}

TEST(AnalyticsFacade, ATestDeviceSendsNoCurrencyOrFirstPurchaseEvents) {
    Facade f;
    // Only the second flag is set, so one of the two is enough to hold events back.
    f.firebase.SetTesterFlags(false, true);  // listed as a game designer only
    f.firebase.LogGoldEarn("win", 10);
    f.firebase.LogGemSpend("shop", 10);
    f.firebase.LogFirstIAP("shop", "1_1");
    EXPECT_TRUE(platform::Analytics::get().events().empty());
    EXPECT_TRUE(f.bridge.backendLogs().empty());
    // The block does not reach these two: the ad and the first win still go out, which makes the 2
    // events.
    f.firebase.TrackAdShow("spin");
    f.firebase.FirstWin();
    EXPECT_EQ(platform::Analytics::get().events().size(), 2u);
}

TEST(AnalyticsBridge, BackendLogsReachTheBackendClientsCalls) {
    EngineHarness h;
    auto& queue = backend::EventQueue::Shared();
    auto& bridge = AnalyticsBridge::get();
    // From here on the logs travel into the shared queue, which is drained below to see what
    // arrived.
    bridge.connectBackend();
    bridge.backendLog({"FunnelLog", {{"funnelName", "FunnelLoading"}, {"priority", "1"}, {"actionName", "end_boostrap"},
                                     {"group", ""}, {"subGroup", ""}, {"userType", ""}}});
    bridge.backendLog({"ResourceLog", kResourceEarnGold});
    bridge.backendLog({"AdsLog", {{"targetLevel", "2_7"}, {"adType", "videoReward"}, {"adWhere", "spin"}, {"group", ""},
                                  {"userType", "4"}, {"actionType", "view"}, {"subGroup", ""}}});
    bridge.backendLog({"LevelLog", {{"currentLevel", "2_7"}, {"status", "1"}, {"group", ""}, {"userType", "4"},
                                    {"subGroup", ""}}});
    std::vector<std::string> names;
    std::vector<std::string> levelStatus;
    // TryDequeue gives an empty optional once the queue is drained, which ends the loop. Missing
    // names and values are read as empty strings instead of failing on access.
    while (auto e = queue.TryDequeue()) {
        names.push_back(e->eventName.value_or(""));
        for (const auto& p : e->parameters.value_or(std::vector<backend::Parameter>{})) {
            std::string name = p.name.value_or("");
            // Gathers two parameters in one list: actionName carries the funnel step and
            // levelStatus the outcome of the level, where the status digit 1 has become the word
            // win.
            if (name == "levelStatus" || name == "actionName") levelStatus.push_back(p.value.value_or(""));
        }
    }
    EXPECT_EQ(names.size(), 4u);
    EXPECT_NE(std::find(levelStatus.begin(), levelStatus.end(), "end_boostrap"), levelStatus.end());
    EXPECT_NE(std::find(levelStatus.begin(), levelStatus.end(), "win"), levelStatus.end());
    // The queue is shared, so it is left empty for whichever test runs next.
    queue.Clear();
}

TEST(AnalyticsBridge, ALongRunKeepsABoundedRecordAndForwardsEveryCall) {
    EngineHarness h;
    auto& bridge = AnalyticsBridge::get();
    bridge.clear();
    int forwardedLogs = 0, forwardedEvents = 0;
    bridge.setBackendForwarder([&](const BackendLog&) { ++forwardedLogs; });
    bridge.setAppMetricaForwarder([&](const AppMetricaEvent&) { ++forwardedEvents; });
    // One more than three times the kept size, so the record must have been trimmed to stay within
    // twice that size. If the size were 100, all 301 calls would be forwarded, at most 200 kept,
    // and the newest entry would read 300.
    const int calls = 3 * static_cast<int>(engine::kCallRecordKept) + 1;
    for (int i = 0; i < calls; ++i) {
        bridge.backendLog({"LevelLog", {{"currentLevel", std::to_string(i)}}});
        bridge.appMetricaEvent({"level_" + std::to_string(i), "{}", false});
    }
    EXPECT_EQ(forwardedLogs, calls);
    EXPECT_EQ(forwardedEvents, calls);
    EXPECT_LE(bridge.backendLogs().size(), 2 * engine::kCallRecordKept);
    EXPECT_LE(bridge.appMetricaEvents().size(), 2 * engine::kCallRecordKept);
    EXPECT_EQ(bridge.backendLogs().back().field("currentLevel"), std::to_string(calls - 1));
    EXPECT_EQ(bridge.appMetricaEvents().back().name, "level_" + std::to_string(calls - 1));
    // The lambdas hold the local counters by reference and the bridge is shared, so they are
    // detached before the counters go out of scope.
    bridge.setBackendForwarder(nullptr);
    bridge.setAppMetricaForwarder(nullptr);
}

TEST(AnalyticsBridge, AMalformedLogIsRefusedWithAnError) {
    EngineHarness h;
    struct Case { const char* title; BackendLog log; };
    // The rows go through the kinds with an unreadable number, an unlisted word or a digit out of
    // range. Status 9 is refused, whereas the table above uses 0 to 3.
    std::vector<Case> bad = {
        {"unknown kind", {"SpinLog", {}}},
        {"priority not a number", {"FunnelLog", {{"funnelName", "Funnel"}, {"priority", "x2"}, {"actionName", "a"}}}},
        {"unknown flow", {"ResourceLog", {{"flowType", "gift"}, {"amount", "1"}}}},
        {"unknown ad type", {"AdsLog", {{"adType", "poster"}, {"actionType", "show"}}}},
        {"status out of range", {"LevelLog", {{"currentLevel", "1_1"}, {"status", "9"}}}},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.title);
        // ForwardToBackend is called on the class, so the test does not have to connect the bridge
        // first; false reports the refusal.
        EXPECT_FALSE(AnalyticsBridge::ForwardToBackend(c.log));
    }
    // A refused log must leave nothing in the queue, not even a partly filled event.
    EXPECT_EQ(backend::EventQueue::Shared().Count(), 0u);
    EXPECT_TRUE(h.log().contains("not sent to the backend"));
}

}  // namespace
}  // namespace game
