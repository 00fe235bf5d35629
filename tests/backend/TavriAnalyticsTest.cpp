/*
 * Checks that analytics and ad tracking calls become queued events with exact names, pairs and
 * order, and that the timers behind the durations count, save and load. Events pass through one
 * shared EventQueue, so a table row must take its event out before the next row runs. Level logs
 * join the two halves: a start log begins timing the level, the second counter moves on in
 * simulated time, and the closing log sends the seconds. Listener signals are static and outlive a
 * test, so the analytics fixture clears them afterwards.
 */
#include "backend/analytics/TavriAnalytics.h"

#include <gtest/gtest.h>

#include "backend/analytics/EventQueue.h"
#include "backend/ads/TavriAdTracking.h"
#include "backend/timers/TavriDurations.h"
#include "backend/timers/TavriLevelDuration.h"
#include "backend/timers/TavriTimeCounter.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "support/EngineHarness.h"

using namespace backend;

namespace {
using Pairs = std::vector<std::pair<std::string, std::string>>;

// The pairs between sdkVersion and utcTime of the one queued event.
std::pair<std::string, Pairs> takeOne() {
    // Takes out one event and then requires an empty queue, which proves that the call under test
    // queued one event and no second.
    auto e = EventQueue::Shared().TryDequeue();
    EXPECT_TRUE(e.has_value());
    EXPECT_EQ(EventQueue::Shared().Count(), 0u);
    // EXPECT_TRUE does not leave the function, so without this return the next line would
    // dereference an empty optional. ASSERT_TRUE cannot be used in a function that returns a
    // value.
    if (!e) return {};
    auto& list = *e->parameters;
    EXPECT_GE(list.size(), 2u);
    EXPECT_EQ(*list.front().name, "sdkVersion");
    EXPECT_EQ(*list.front().value, "1.2.4.9");
    EXPECT_EQ(*list.back().name, "utcTime");
    Pairs middle;
    // Leaves out the first and last entries. For sdkVersion, a, b, utcTime the index runs over 1
    // and 2 and yields a and b.
    for (size_t i = 1; i + 1 < list.size(); ++i) middle.emplace_back(*list[i].name, *list[i].value);
    return {*e->eventName, middle};
}

// Gives each test its own engine harness and a known number format, and detaches the listeners it
// connected.
class TavriAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A comma as the separator makes number formatting visible in the table: 0.25 has to be
        // sent as "0,25" and 0.0015 as "0,0015", so a format with a fixed point would fail.
        engine::Device::get().mutableInfo().decimalSeparator = ',';
    }
    void TearDown() override {
        // Listeners in these tests capture local variables by reference. One that stayed connected
        // would write to variables of a finished test as soon as a later test logs a level.
        TavriAnalytics::OnMainLevelLog.clear();
        TavriAnalytics::OnAdimpressionLog.clear();
    }
    testing_support::EngineHarness h;
};
}  // namespace

TEST_F(TavriAnalyticsTest, EveryCallSendsItsPairsInWireOrder) {
    // The call is stored and only run in the loop, so building the table queues nothing and each
    // row meets an empty queue.
    struct Case { std::function<void()> call; std::string name; Pairs pairs; };
    // Some rows pin down less obvious rules. Repeated counters are added up where the first one
    // stood, so coins 5 and 3 give 8 ahead of gems. A counter named "group" replaces the standard
    // pair and moves to the end. 12.7 seconds are cut to 12. AdsLog and ResourceLog send their
    // enums as numbers, while the level, quest and tracking logs send names and fall back to the
    // number for a value without a name, such as 9 or 42.
    std::vector<Case> cases = {
        {[] { TavriAnalytics::LevelLog("3", LevelTrackingStatus::win, 75, "g", "u", "s"); }, "level_log",
         {{"currentLevel", "3"}, {"levelStatus", "win"}, {"duration", "75"}, {"group", "g"}, {"subGroup", "s"}, {"userType", "u"}}},
        {[] { TavriAnalytics::TaskQuestLog("5", "t", 2, TaskQuestStatus::candone, 9, "g", "u", "s"); }, "task_quest_log",
         {{"targetLevel", "5"}, {"taskName", "t"}, {"taskPriority", "2"}, {"status", "candone"}, {"duration", "9"},
          {"group", "g"}, {"subGroup", "s"}, {"userType", "u"}}},
        {[] { TavriAnalytics::AdImpressionLog("1", AdPlatform::Applovin, "src", "inter", "unit", "pl", "g", "u", 0.25, "s"); },
         "ad_impression_log",
         {{"targetLevel", "1"}, {"adPlatform", "Applovin"}, {"adSource", "src"}, {"adType", "inter"}, {"value", "0,25"},
          {"group", "g"}, {"subGroup", "s"}, {"userType", "u"}, {"adUnitId", "unit"}, {"placement", "pl"}}},
        {[] { TavriAnalytics::AdImpressionLog("1", "max", "src", "rv", "unit", "pl", "g", "u", 2.0); }, "ad_impression_log",
         {{"targetLevel", "1"}, {"adPlatform", "max"}, {"adSource", "src"}, {"adType", "rv"}, {"value", "2"},
          {"group", "g"}, {"subGroup", ""}, {"userType", "u"}, {"adUnitId", "unit"}, {"placement", "pl"}}},
        {[] { TavriAnalytics::AdsLog("4", AdType::videoReward, "shop", "g", "u", AdActionType::show, "s"); }, "ads_log",
         {{"targetLevel", "4"}, {"adType", "2"}, {"adWhere", "shop"}, {"group", "g"}, {"subGroup", "s"}, {"userType", "u"}, {"actionType", "1"}}},
        {[] { TavriAnalytics::ResourceLog("4", FlowType::spend, "gem", "shop", "pack", -12, "g", "u", "s"); }, "resource_log",
         {{"targetLevel", "4"}, {"flowType", "2"}, {"currency", "gem"}, {"source", "shop"}, {"sourceDetail", "pack"},
          {"amount", "-12"}, {"group", "g"}, {"subGroup", "s"}, {"userType", "u"}}},
        {[] { TavriAnalytics::FunnelLog("Funnel", 7, "loading"); }, "funnel_log",
         {{"funnelName", "Funnel"}, {"actionName", "loading"}, {"priority", "7"}, {"group", ""}, {"subGroup", ""}, {"userType", ""}}},
        {[] { TavriAnalytics::CounterLog({{"coins", 5}, {"gems", 1}, {"coins", 3}}, "scene_active", "g", "s", "u", "m"); }, "counter_log",
         {{"counterType", "scene_active"}, {"group", "g"}, {"subGroup", "s"}, {"userType", "u"}, {"mainLevel", "m"}, {"coins", "8"}, {"gems", "1"}}},
        {[] { TavriAnalytics::CounterLog({{"group", 2}}, "c"); }, "counter_log",
         {{"counterType", "c"}, {"subGroup", ""}, {"userType", ""}, {"mainLevel", ""}, {"group", "2"}}},
        {[] { TavriAnalytics::TimePlayRealTimeLog(12.7f); }, "time_play_realtime_log", {{"duration", "12"}}},
        {[] { TavriAnalytics::LogUserData("lbl", R"({"a":1})"); }, "user_data_log", {{"label", "lbl"}, {"content", R"({"a":1})"}}},
        {[] { TavriAdTracking::LoadAd(AdPlatform::GoogleMobileAds, AdType::appOpenAd, "u"); }, "ads_tracking",
         {{"adPlatform", "GoogleMobileAds"}, {"adType", "appOpenAd"}, {"adUnitId", "u"}, {"type", "load"}}},
        {[] { TavriAdTracking::OnAdShowFailed(static_cast<AdPlatform>(9), static_cast<AdType>(42), "u"); }, "ads_tracking",
         {{"adPlatform", "9"}, {"adType", "42"}, {"adUnitId", "u"}, {"type", "show_failed"}}},
        {[] { TavriAdTracking::OnAdRevenuePaid(AdPlatform::Applovin, AdType::videoReward, "u", 0.0015); }, "ads_tracking",
         {{"adPlatform", "Applovin"}, {"adType", "videoReward"}, {"adUnitId", "u"}, {"type", "revenue_paid"}, {"revenue", "0,0015"}}},
    };
    for (auto& c : cases) {
        // Several rows share an event name, so the trace also gives the row number, which is the
        // pointer distance from the first case.
        SCOPED_TRACE(testing::Message() << "row " << (&c - &cases[0]) << ", " << c.name);
        c.call();
        auto [name, pairs] = takeOne();
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(pairs, c.pairs) << c.name;
    }
    // These handlers share a signature and differ in the type text they send, so a table of
    // function pointers covers them and only that pair is compared.
    struct Track { void (*fn)(AdPlatform, AdType, const std::string&); const char* type; };
    for (auto t : {Track{TavriAdTracking::OnAdLoaded, "load_success"}, Track{TavriAdTracking::OnAdLoadFailed, "load_failed"},
                   Track{TavriAdTracking::OnAdShow, "show"}, Track{TavriAdTracking::OnAdShowSuccess, "show_success"},
                   Track{TavriAdTracking::OnAdHidden, "hidden"}, Track{TavriAdTracking::OnAdClick, "click"}}) {
        SCOPED_TRACE(t.type);
        t.fn(AdPlatform::Ironsource, AdType::banner, "x");
        // No revenue follows here, so type is the last pair before utcTime and back() finds it.
        EXPECT_EQ(takeOne().second.back(), (std::pair<std::string, std::string>{"type", t.type}));
    }
}

TEST_F(TavriAnalyticsTest, RefusalsQueueNothing) {
    // Blank text counts as empty: three spaces here and one space as the task name are refused.
    // The play time of 0.9 holds no whole second, so nothing is queued for it either.
    TavriAnalytics::LogEvent("   ", {});
    TavriAnalytics::TaskQuestLog("1", " ", 1, TaskQuestStatus::start);
    TavriAnalytics::TimePlayRealTimeLog(0.9f);
    TavriAnalytics::LogUserData("", "{}");
    TavriAnalytics::LogUserData("l", "");
    EXPECT_EQ(EventQueue::Shared().Count(), 0u);
    for (auto* text : {"eventName is null or empty!!", "taskName is null or empty!!", "the label is Null or Empty",
                       "the jsonContent is Null or Empty"})
        EXPECT_TRUE(h.log().contains(text)) << text;
    // A parameter without a name costs only itself; the event is still queued with the rest.
    TavriAnalytics::LogEvent("e", {{"", "x"}, {"keep", "1"}, {"sdkVersion", "9"}});
    auto e = EventQueue::Shared().TryDequeue();
    ASSERT_TRUE(e);
    std::vector<std::string> order;
    for (auto& p : *e->parameters) order.push_back(*p.name);
    // The caller's sdkVersion replaces the first one and takes its place in the caller's order.
    EXPECT_EQ(order, (std::vector<std::string>{"keep", "sdkVersion", "utcTime"}));
    EXPECT_EQ(*e->Find("sdkVersion"), "9");
    EXPECT_TRUE(h.log().contains("Parameter name is null or empty!!"));
}

TEST_F(TavriAnalyticsTest, UtcTimeIsTicksOfTheWallClock) {
    TavriAnalytics::FunnelLog("f", 1, "a");
    // The expected value is computed from the clock after the call, so nothing that moves the
    // harness clock may come in between.
    auto e = EventQueue::Shared().TryDequeue();
    ASSERT_TRUE(e);
    // 2026-03-02 09:00:00 UTC
    EXPECT_EQ(*e->Find("utcTime"), std::to_string(TavriAnalytics::ToTicks(h.wall().utcNow())));
    // Ticks are steps of 100 ns counted from the start of year 1. From there to 1970-01-01 are
    // 719162 days of 864000000000 ticks each, which gives this number, so a default SystemTime has
    // to be the Unix epoch.
    EXPECT_EQ(TavriAnalytics::ToTicks(engine::SystemTime{}), 621355968000000000LL);
}

TEST_F(TavriAnalyticsTest, AThrowingListenerNeverDropsTheEvent) {
    h.expectError("Exception in a listener of OnAdimpressionLog");
    int calls = 0;
    // Connected ahead of the counting listener, so that calls == 1 below shows the delivery going
    // on past the exception.
    auto throws = TavriAnalytics::OnMainLevelLog.connect([](const std::string&, LevelTrackingStatus) { throw std::runtime_error("boom"); });
    auto hears = TavriAnalytics::OnMainLevelLog.connect([&](const std::string& level, LevelTrackingStatus s) {
        EXPECT_EQ(level, "7");
        EXPECT_EQ(s, LevelTrackingStatus::lose);
        calls++;
    });
    // An int is not a std::exception. A catch clause for that type alone would let it escape and
    // fail EXPECT_NO_THROW.
    auto impression = TavriAnalytics::OnAdimpressionLog.connect([](const std::string&, const std::string&) { throw 1; });
    EXPECT_NO_THROW(TavriAnalytics::LevelLog("7", LevelTrackingStatus::lose, 1));
    EXPECT_NO_THROW(TavriAnalytics::AdImpressionLog("1", "p", "s", "t", "u", "pl", "g", "u", 1.0));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EventQueue::Shared().Count(), 2u);
    EXPECT_TRUE(h.log().contains("boom"));
}

TEST_F(TavriAnalyticsTest, LevelTimerDrivesTheDurationAcrossAPause) {
    auto& obj = h.engine().createObject("counter");
    obj.addComponent<TavriTimeCounter>();
    // The counter stands at 100 before the level starts. A duration measured from zero would come
    // out as 175 at the end instead of 75.
    h.runFor(100, 0.5);
    ASSERT_EQ(TavriTimeCounter::Now(), 100);
    TavriAnalytics::LevelLog("3", LevelTrackingStatus::start);
    // Index 2 is the duration, after currentLevel and levelStatus.
    EXPECT_EQ(takeOne().second[2].second, "0");
    h.runFor(40, 0.5);
    // Pausing banks the 40 seconds run so far and writes them to Prefs. After the resume the timer
    // adds to that bank, so 40 + 35 gives the 75 sent with the win.
    TavriDurations::PauseAll(true);
    EXPECT_EQ(engine::Prefs::get().getString("tavri_level_duration"), R"({"3":40.0})");
    TavriDurations::PauseAll(false);
    h.runFor(35, 0.5);
    TavriAnalytics::LevelLog("3", LevelTrackingStatus::win);
    EXPECT_EQ(takeOne().second[2].second, "75");
    TavriAnalytics::LevelLog("9", LevelTrackingStatus::lose);  // never started
    EXPECT_EQ(takeOne().second[2].second, "0");
}

TEST(AnalyticsTypes, AdTypeLookup) {
    // Case does not matter in the lookup, but the name has to be known as a whole: "video" is only
    // a part of "rewarded_video" and yields no value.
    EXPECT_EQ(GetAdType("Rewarded_Video"), AdType::videoReward);
    EXPECT_EQ(GetAdType("INTER"), AdType::interstitial);
    EXPECT_EQ(GetAdType("collapsible_banner"), AdType::collapsibleBanner);
    EXPECT_EQ(GetAdType("Banner300x250"), AdType::banner300x250);
    EXPECT_FALSE(GetAdType("video").has_value());
    EXPECT_FALSE(GetAdType("").has_value());
}

TEST(TavriDuration, RoundsHalfToEven) {
    // Rounding halves up would give 3 here. The 3.5 below rules out plain truncation, which would
    // pass the other two lines.
    EXPECT_EQ(TavriDuration::RoundSeconds(2.5), 2);
    EXPECT_EQ(TavriDuration::RoundSeconds(3.5), 4);
    EXPECT_EQ(TavriDuration::RoundSeconds(12.4), 12);
}

// A timer of several keys on the stand-alone second counter, saved under "timer_test".
class KeyedTimerTest : public ::testing::Test {
protected:
    // The timer takes its seconds from this component, so it has to exist before a test starts
    // timing.
    void SetUp() override { h.engine().createObject("counter").addComponent<TavriTimeCounter>(); }
    void seconds(int n) { h.runFor(n, 0.5); }
    testing_support::EngineHarness h;
    // Declared after h, so it is built once the harness exists and destroyed before the harness
    // goes away.
    TavriDuration timer{"timer_test", TavriDurationMode::MultipleKey, true};
};

TEST_F(KeyedTimerTest, SetKeysAreTimedAndSavedButNotKept) {
    timer.Start("a");
    // Set begins timing at once from the given value, yet does not list the key: after ten seconds
    // "b" reads 5 + 10 = 15 while Exist and Keys leave it out.
    timer.Set("b", 5);
    seconds(10);
    EXPECT_TRUE(timer.Exist("a"));
    EXPECT_FALSE(timer.Exist("b"));
    EXPECT_EQ(timer.Keys(), std::vector<std::string>{"a"});
    EXPECT_EQ(timer.GetDuration("a"), 10);
    EXPECT_EQ(timer.GetDuration("b"), 15);
    // Saving banks the kept keys only and stops every stretch; "b" keeps the seconds it was set to.
    timer.SaveAllData();
    EXPECT_FALSE(timer.IsRunning("a"));
    EXPECT_FALSE(timer.IsRunning("b"));
    EXPECT_EQ(engine::Prefs::get().getString("timer_test"), R"({"a":10.0,"b":5.0})");
    // Time goes on but the saved key must not, since saving has stopped it. End then returns the
    // banked 10 and removes the key, after which its duration reads 0.
    seconds(10);
    EXPECT_EQ(timer.GetDuration("a"), 10);
    EXPECT_EQ(timer.End("a"), 10);
    EXPECT_FALSE(timer.Exist("a"));
    EXPECT_EQ(timer.GetDuration("a"), 0);
}

TEST_F(KeyedTimerTest, LoadingReplacesTheBankedKeysAndStartsThem) {
    timer.Start("old");
    timer.InitStartTime("loose");  // running, with no seconds of its own
    engine::Prefs::get().setString("timer_test", R"({"x":3.0,"y":4.0})");
    // The loaded keys take the place of the banked ones, so "old" disappears with its time.
    // "loose" has nothing banked and keeps running. The loaded keys start at once from their saved
    // values: six seconds later x reads 3 + 6 = 9 and y reads 4 + 6 = 10.
    timer.LoadDataFromCache();
    EXPECT_EQ(timer.Keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(timer.Exist("old"));
    EXPECT_EQ(timer.GetDuration("old"), 0);
    EXPECT_TRUE(timer.IsRunning("loose"));
    seconds(6);
    EXPECT_EQ(timer.GetDuration("x"), 9);
    EXPECT_EQ(timer.GetDuration("y"), 10);
    // A bad save changes nothing.
    engine::Prefs::get().setString("timer_test", R"({"x":"three"})");
    // The text has to be decoded in full before a key is replaced. Clearing the timer first would
    // leave x without its 9 seconds when "three" turns out not to be a number.
    timer.LoadDataFromCache();
    EXPECT_EQ(timer.GetDuration("x"), 9);
    EXPECT_TRUE(h.log().contains("TavriDuration From Cache"));
}

TEST_F(KeyedTimerTest, ASingleKeyTimerForgetsTheOthersOnStart) {
    TavriDuration single{"single_test", TavriDurationMode::SingleKey, false};
    single.Start("a");
    seconds(4);
    // Starting "b" drops "a" together with its four seconds, and "b" counts from its own start, so
    // it reads 2 and not 6.
    single.Start("b");
    EXPECT_FALSE(single.Exist("a"));
    EXPECT_EQ(single.GetDuration("a"), 0);
    seconds(2);
    EXPECT_EQ(single.GetDuration("b"), 2);
    single.RemoveKey("b");
    EXPECT_TRUE(single.Keys().empty());
}

TEST_F(TavriAnalyticsTest, AListenerRemovedDuringTheDeliveryIsNotCalledAfterwards) {
    std::vector<std::string> heard;
    // Declared ahead of the first listener, which captures it by reference, and filled in once the
    // second listener is connected. Both happen before a level is logged.
    engine::Connection second;
    auto first = TavriAnalytics::OnMainLevelLog.connect([&](const std::string&, LevelTrackingStatus) {
        heard.push_back("first");
        second.disconnect();
    });
    second = TavriAnalytics::OnMainLevelLog.connect([&](const std::string&, LevelTrackingStatus) { heard.push_back("second"); });
    // The second listener is disconnected while this same delivery is under way. Whatever walks
    // the listeners must check that each is still connected right before calling it.
    TavriAnalytics::LevelLog("3", LevelTrackingStatus::win, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    // The first listener now disconnects a connection that is already cut, which must have no
    // effect.
    TavriAnalytics::LevelLog("4", LevelTrackingStatus::win, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first"}));
}
