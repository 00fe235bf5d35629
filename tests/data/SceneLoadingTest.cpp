/*
 * Runs whole scene changes through SceneController in a booted game and checks the active scene,
 * the bar, the overlay, the analytics funnel and the log. Loading registers the scenes, including
 * a small hotel that counts how often it is built. Its load starts a change and its finish steps
 * the engine until the controller reports that no load is running. Several tests also check that
 * neither the previous scene nor the one named Loading is left afterwards.
 */
#include "data/scenes/SceneController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/scenes/LoadSceneController.h"
#include "data/scenes/SceneLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "screens/GameBoot.h"
#include "services/analytics/APIController.h"
#include "services/analytics/AnalyticsBridge.h"

namespace {

using game::SceneController;
using screens_test::GameBoot;

struct Loading : GameBoot {
    SceneController* scenes = nullptr;
    std::vector<float> bars;
    int hotelBuilds = 0;

    Loading() {
        services->addComponent<game::APIController>();
        // The services object must survive the scene changes, because the tests still need it
        // after the scene it was created in is gone.
        h.engine().dontDestroyOnLoad(*services);
        scenes = &h.engine().createObject("SceneController").addComponent<SceneController>();
        SceneController::RegisterScenes(h.engine());
        h.engine().registerScene("Hotel_1", [this](engine::Scene& s) {
            ++hotelBuilds;
            s.createObject("Lobby");
        });
    }
    // Returns false if the load has not ended within the time limit of finish(). True does not
    // mean that the named scene is active, since an unknown name ends on the splash.
    bool load(const std::string& name, bool save = false) {
        scenes->LoadScene(name, save);
        return finish();
    }
    bool finish() {
        return h.runUntil(
            [&] {
                // Sampled before the check for the end, so the last entry is the value of the bar
                // when the load is over.
                bars.push_back(scenes->BarValue());
                return !scenes->IsLoading();
            },
            10.0);
    }
    std::string active() { return h.engine().activeScene() ? h.engine().activeScene()->name() : ""; }
    // Keeps just the funnel entries, in the order they were logged.
    std::vector<std::string> funnel() const {
        std::vector<std::string> out;
        for (const auto& log : game::AnalyticsBridge::get().backendLogs())
            if (log.kind == "FunnelLog") out.push_back(log.field("actionName"));
        return out;
    }
    engine::ui::Button& playButton() {
        auto* loader = h.engine().findObjectOfType<game::SceneLoader>();
        EXPECT_NE(loader, nullptr);
        return *loader->getComponent<engine::ui::Button>();
    }
};

TEST(SceneLoading, SplashPlayLoadsTheCurrentHotelAndLogsTheFunnelOncePerInstall) {
    Loading l;
    ASSERT_TRUE(l.load("Splash"));
    EXPECT_EQ(l.active(), "Splash");
    EXPECT_EQ(l.h.engine().sceneByName("Loading"), nullptr);

    double pressed = l.h.engine().clocks().realTime;
    l.playButton().click();
    l.h.step();
    l.playButton().click();  // locked after the first press
    ASSERT_TRUE(l.finish());
    // The change takes at least this much real time after the press, although the test hotel is
    // built at once.
    EXPECT_GE(l.h.engine().clocks().realTime - pressed, 3.19);
    EXPECT_EQ(l.active(), "Hotel_1");
    EXPECT_EQ(l.hotelBuilds, 1);
    EXPECT_EQ(l.h.engine().sceneByName("Splash"), nullptr);
    EXPECT_EQ(l.h.engine().sceneByName("Loading"), nullptr);
    // A second accepted click would have asked for another load during the first, and the
    // controller would have logged its refusal.
    EXPECT_FALSE(l.h.log().contains("a load is running"));
    EXPECT_EQ(l.funnel(), (std::vector<std::string>{"start_splash", "end_splash", "start_loading", "play_game",
                                                    "end_loading", "hotel_1"}));

    // Later loads of the first hotel log nothing more.
    ASSERT_TRUE(l.load("Splash"));
    l.playButton().click();
    l.h.step();
    ASSERT_TRUE(l.finish());
    EXPECT_EQ(l.hotelBuilds, 2);
    // The second build shows that the hotel really was loaded again, while the funnel keeps its
    // six entries.
    EXPECT_EQ(l.funnel().size(), 6u);
}

TEST(SceneLoading, TheBarNeverGoesBackAndFillsInTwoHalves) {
    Loading l;
    ASSERT_TRUE(l.load("Splash"));
    // Drops the samples of the splash load, because the values rise steadily only within one load.
    l.bars.clear();
    ASSERT_TRUE(l.load("Hotel_1"));
    ASSERT_FALSE(l.bars.empty());
    for (size_t i = 1; i < l.bars.size(); ++i) EXPECT_GE(l.bars[i], l.bars[i - 1]) << i;
    EXPECT_FLOAT_EQ(l.bars.back(), 1.0f);
}

TEST(SceneLoading, TheFirstHalfRisesByAtMostPointZeroSixAndNeverPastHalfTheUnload) {
    struct Case { float bar, progress, expected; };
    // The result is the smaller of bar + 0.06 and half the progress. From 0.06 at progress 0.2 the
    // step would give 0.12, but half of 0.2 limits it to 0.1; from 0.48 at progress 1 it would
    // give 0.54 and stops at 0.5.
    for (auto c : {Case{0, 1, 0.06f}, Case{0.06f, 0.2f, 0.1f}, Case{0.48f, 1, 0.5f}, Case{0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "bar " << c.bar << ", progress " << c.progress);
        EXPECT_FLOAT_EQ(SceneController::UnloadBar(c.bar, c.progress), c.expected);
    }
    // The second half starts where the first one ends: 0.5 + 0.9 / 2 = 0.95.
    EXPECT_FLOAT_EQ(SceneController::LoadBar(0), 0.5f);
    EXPECT_FLOAT_EQ(SceneController::LoadBar(0.9f), 0.95f);
}

TEST(SceneLoading, TheOverlayFadesInShowsItsBarLateAndOpensAtTheEnd) {
    Loading l;
    l.scenes->LoadScene("Splash", false);
    // The overlay is not there right after the call, so the test steps until it can be found.
    ASSERT_TRUE(l.h.runUntil([&] { return l.h.engine().findObjectOfType<game::LoadSceneController>() != nullptr; }, 1));
    auto* overlay = l.h.engine().findObjectOfType<game::LoadSceneController>();
    l.h.runFor(0.3);
    // The bar is still hidden 0.3 s after the overlay was found and visible after 1.8 s.
    EXPECT_FALSE(overlay->loadingBar->activeSelf());
    l.h.runFor(1.5);
    EXPECT_TRUE(overlay->loadingBar->activeSelf());
    // Waits until "open" is playing or an animation is queued on track 0; by then the mask must be
    // back at its original width.
    ASSERT_TRUE(l.h.runUntil([&] { return overlay->animationController->queued(0) > 0 ||
                                          overlay->animationController->current(0) == "open"; }, 5));
    EXPECT_FLOAT_EQ(overlay->maskWidth, overlay->originMaskWidth);
    ASSERT_TRUE(l.finish());
}

TEST(SceneLoading, ALoadStartedWhileThePauseHoldsTimeCompletes) {
    Loading l;
    ASSERT_TRUE(l.load("Splash"));
    // A load that waited on scaled time would stand still here, and load() would return false at
    // its limit.
    l.h.engine().setTimeScale(0);
    ASSERT_TRUE(l.load("Hotel_1"));
    EXPECT_EQ(l.active(), "Hotel_1");
}

TEST(SceneLoading, AnUnknownSceneIsLoggedAndThePlayerLandsOnTheSplash) {
    Loading l;
    ASSERT_TRUE(l.load("Hotel_1"));
    // The fallback finishes like any other load, so this is true even though the scene does not
    // exist.
    ASSERT_TRUE(l.load("Hotel_9"));
    EXPECT_TRUE(l.h.log().contains("unknown scene 'Hotel_9'"));
    EXPECT_EQ(l.active(), "Splash");
    EXPECT_EQ(l.h.engine().sceneByName("Loading"), nullptr);
    EXPECT_EQ(l.h.engine().sceneByName("Hotel_1"), nullptr);
}

TEST(SceneLoading, SavesFirstWhenAskedAndRefusesASecondLoadMeanwhile) {
    Loading l;
    l.scenes->LoadScene("Splash", true);
    // No engine step has run yet, so the save takes place inside LoadScene itself, before the
    // change begins.
    EXPECT_TRUE(std::filesystem::exists(l.data->dataPath()));
    // Refused and not kept for later: once the first load ends, the splash is the active scene.
    l.scenes->LoadScene("Hotel_1", false);
    EXPECT_TRUE(l.h.log().contains("a load is running"));
    ASSERT_TRUE(l.finish());
    EXPECT_EQ(l.active(), "Splash");
}

TEST(SceneLoading, ALoadAskedToWaitRunsOnceTheRunningOneHasEnded) {
    Loading l;
    l.scenes->LoadScene("Splash", false);
    l.h.runFor(1);
    // Unlike LoadScene, this keeps the request while a load is running. The splash becomes active
    // first and the hotel follows without another call.
    l.scenes->LoadSceneAfterRunning("Hotel_1", false);
    EXPECT_FALSE(l.h.log().contains("is not loaded"));
    ASSERT_TRUE(l.h.runUntil([&] { return l.active() == "Splash"; }, 10));
    ASSERT_TRUE(l.h.runUntil([&] { return l.active() == "Hotel_1" && !l.scenes->IsLoading(); }, 10));
    EXPECT_EQ(l.hotelBuilds, 1);
    EXPECT_EQ(l.h.engine().sceneByName("Splash"), nullptr);
    // With no load running it loads at once.
    l.scenes->LoadSceneAfterRunning("Splash", false);
    EXPECT_TRUE(l.scenes->IsLoading());
    ASSERT_TRUE(l.finish());
    EXPECT_EQ(l.active(), "Splash");
}

TEST(SceneLoading, RegistrationResumesTheTimeScale) {
    // Uses a bare harness without the booted game, so adding the component is the only thing that
    // can bring the scale from 0 back to 1.
    testing_support::EngineHarness h;
    h.engine().setTimeScale(0);
    h.engine().createObject("SceneController").addComponent<SceneController>();
    EXPECT_DOUBLE_EQ(h.engine().clocks().timeScale, 1.0);
}

}  // namespace
