/*
 * Checks which funnel and technical events the controller sends, and how often. Calls go in
 * through the controller, the bridge records what leaves for the backend and for AppMetrica, and
 * Prefs keeps the marks that stop a funnel step from being sent again. Technical events take
 * another path: they collect in a queue until consent is given and are then sent in order.
 */
#include "services/analytics/APIController.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "services/analytics/AnalyticsBridge.h"
#include "support/EngineHarness.h"

namespace game {
namespace {

using testing_support::EngineHarness;

// Members are built in the order written, so the engine exists before the component is added to
// it.
struct Api {
    EngineHarness h;
    APIController& api = h.engine().createObject("API").addComponent<APIController>();
    AnalyticsBridge& bridge = AnalyticsBridge::get();
};

// The names are pinned because they end up in the Prefs key, as in FunnelLog_play_game; with a
// changed name, a step already marked would look new.
TEST(APIController, FunnelStepsAreNamedAndNumberedAsStored) {
    EXPECT_STREQ(ToString(FunnelType::play_game), "play_game");
    EXPECT_EQ(static_cast<int>(FunnelType::tut_gameplay_7), 9);
    EXPECT_EQ(static_cast<int>(FunnelType::Daily), 54);
    EXPECT_STREQ(ToString(FunnelType::Tut_Statge_1), "Tut_Statge_1");
    EXPECT_STREQ(ToString(FunnelType::finish_lv10), "finish_lv10");
    EXPECT_EQ(static_cast<int>(FunnelType::finish_lv10), 94);
    EXPECT_STREQ(ToString(FunnelLoadingType::end_boostrap), "end_boostrap");
}

TEST(APIController, AFunnelStepLoggedTwiceIsSentOnce) {
    Api a;
    a.api.LogFunnel(FunnelType::play_game, true);
    a.api.LogFunnel(FunnelType::play_game, true);
    ASSERT_EQ(a.bridge.backendLogs().size(), 1u);
    const auto& log = a.bridge.backendLogs()[0];
    EXPECT_EQ(log.kind, "FunnelLog");
    EXPECT_EQ(log.field("funnelName"), "Funnel");
    EXPECT_EQ(log.field("priority"), "2");
    EXPECT_EQ(log.field("actionName"), "play_game");
    ASSERT_EQ(a.bridge.appMetricaEvents().size(), 1u);
    EXPECT_EQ(a.bridge.appMetricaEvents()[0].name, "tutorial");
    EXPECT_EQ(a.bridge.appMetricaEvents()[0].json, R"({"step_name":"play_game"})");
    EXPECT_EQ(engine::Prefs::get().getInt("FunnelLog_play_game"), 1);
}

TEST(APIController, FunnelStepsSurviveARestart) {
    EngineHarness h;
    h.engine().createObject("API").addComponent<APIController>().LogFunnel(FunnelType::Daily, false);
    EXPECT_TRUE(AnalyticsBridge::get().appMetricaEvents().empty());  // not asked for
    // A new store on the same data folder reads the saved step.
    engine::Prefs reloaded(h.engine());
    // The test makes no save call of its own, so the mark has to reach the disk without one.
    EXPECT_EQ(reloaded.getInt("FunnelLog_Daily"), 1);
}

TEST(APIController, LoadingFunnelOncePerInstallAndNeverToAppMetrica) {
    Api a;
    a.api.LogLoadingFunnel(FunnelLoadingType::end_splash);
    a.api.LogLoadingFunnel(FunnelLoadingType::end_splash);
    a.api.LogLoadingFunnel(FunnelLoadingType::hotel_1);
    // Three calls but two distinct steps: the repeated end_splash is dropped, so hotel_1 sits at
    // index 1.
    ASSERT_EQ(a.bridge.backendLogs().size(), 2u);
    EXPECT_EQ(a.bridge.backendLogs()[0].field("funnelName"), "FunnelLoading");
    EXPECT_EQ(a.bridge.backendLogs()[0].field("priority"), "3");
    EXPECT_EQ(a.bridge.backendLogs()[1].field("actionName"), "hotel_1");
    EXPECT_TRUE(a.bridge.appMetricaEvents().empty());
    EXPECT_EQ(engine::Prefs::get().getInt("FunnelLoading_end_splash"), 1);
}

TEST(APIController, TechnicalEventsWaitForConsentAndInitFinishComesOnce) {
    Api a;
    // Waking queued "init_start" and "application_id_start".
    ASSERT_EQ(a.api.TechnicalEventsQueued(), 2u);
    for (auto name : {"application_id_finish", "appmetrica_init_finish", "user_consent_finish", "firebase_init_finish",
                      "facebook_init_finish", "appsflyer_init_finish", "firebase_init_finish"})
        a.api.SendTechnicalEvent(name);
    EXPECT_TRUE(a.bridge.appMetricaEvents().empty());
    // Two from waking plus seven sent make 9, because the repeated firebase_init_finish is queued
    // as well. It does not add to the distinct names, which stand at six.
    EXPECT_EQ(a.api.TechnicalEventsQueued(), 9u);
    a.api.SendTechnicalEvent("applovin_max_init_finish");
    EXPECT_EQ(a.api.TechnicalEventsQueued(), 11u);  // the seventh distinct one adds init_finish
    a.api.SetGdprConsentGiven(true);
    ASSERT_EQ(a.bridge.appMetricaEvents().size(), 11u);
    EXPECT_EQ(a.bridge.appMetricaEvents()[0].json, R"({"step_name":"init_start","first_start":1})");
    EXPECT_EQ(a.bridge.appMetricaEvents()[1].json, R"({"step_name":"application_id_start","first_start":1})");
    EXPECT_EQ(a.bridge.appMetricaEvents()[10].json, R"({"step_name":"init_finish","first_start":1})");
    // The whole backlog goes out with one buffer send, not one per event. From then on an event is
    // passed on without waiting.
    EXPECT_EQ(a.bridge.bufferSends(), 1);
    a.api.SendTechnicalEvent("firebase_remote_config_loading_start");
    EXPECT_EQ(a.bridge.appMetricaEvents().size(), 12u);
}

}  // namespace
}  // namespace game
