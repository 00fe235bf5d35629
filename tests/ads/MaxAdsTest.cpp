#include <gtest/gtest.h>

#include <stdexcept>

#include "ads/MaxBoot.h"
#include "ads/max/MaxAdsRouterEvents.h"
#include "ads/max/TavriMaxTracking.h"
#include "engine/storage/Prefs.h"
#include "platform/adjust/Adjust.h"
#include "platform/appsflyer/AppsFlyer.h"
#include "platform/device/DeviceProfile.h"
#include "platform/firebase/Analytics.h"

namespace {

using ads_test::kInterUnit;
using ads_test::kRewardUnit;
using ads_test::MaxBoot;
using ads_test::TestMaxRouter;
using Format = platform::MaxSdk::Format;
using platform::MaxLoadOutcome;
using platform::MaxShowOutcome;

// ---- the stand-in ----

TEST(MaxStandIn, AnswersLaterOnTheMainThreadNeverInsideTheCall) {
    testing_support::EngineHarness h;
    auto& sdk = platform::MaxSdk::get();
    int loaded = 0;
    sdk.Rewarded.OnAdLoadedEvent.add([&](const std::string&, const platform::MaxAdInfo&) { ++loaded; });
    sdk.loadRewardedAd("u1");
    EXPECT_EQ(loaded, 0);
    // The two checks bracket the answer: none at 0.45 s, exactly one at 0.55 s.
    h.runFor(0.45);
    EXPECT_EQ(loaded, 0);
    h.runFor(0.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(sdk.isRewardedAdReady("u1"));
}

TEST(MaxStandIn, AnExpiredAdReportsLoadedButIsNeverReady) {
    testing_support::EngineHarness h;
    auto& sdk = platform::MaxSdk::get();
    // Expired separates the loaded event from readiness. Code that counted on the event alone
    // would try to show an ad that is not there, so callers have to ask isRewardedAdReady.
    sdk.script().rewarded.load = MaxLoadOutcome::Expired;
    int loaded = 0;
    sdk.Rewarded.OnAdLoadedEvent.add([&](const std::string&, const platform::MaxAdInfo&) { ++loaded; });
    sdk.loadRewardedAd("u1");
    h.runFor(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(sdk.isRewardedAdReady("u1"));
}

TEST(MaxStandIn, TheDeviceProfileScriptsItAndABadValueIsAClearError) {
    testing_support::EngineHarness h;
    std::string error;
    ASSERT_TRUE(platform::applyDeviceProfile(h.engine(), R"({"max":{"initialize":false,"countryCode":"VN",
        "rewarded":{"load":"fail","loadDelay":3,"shows":["displayFail","throw"]},"interstitial":{"load":"noAnswer"}}})",
                                             error));
    auto& s = platform::MaxSdk::get().script();
    EXPECT_FALSE(s.initialize);
    EXPECT_EQ(s.countryCode, "VN");
    EXPECT_EQ(s.rewarded.load, MaxLoadOutcome::Fail);
    EXPECT_EQ(s.rewarded.loadDelay, 3);
    EXPECT_EQ(s.rewarded.shows, (std::vector<MaxShowOutcome>{MaxShowOutcome::DisplayFail, MaxShowOutcome::Throw}));
    EXPECT_EQ(s.interstitial.load, MaxLoadOutcome::NoAnswer);
    // An unknown outcome name has to make the call return false, with an error text that names the
    // section it came from.
    EXPECT_FALSE(platform::applyDeviceProfile(h.engine(), R"({"max":{"rewarded":{"load":"sometimes"}}})", error));
    EXPECT_NE(error.find("max"), std::string::npos);
}

// ---- the router ----

TEST(MaxRouter, StartsTheSdkThenMakesOneSingleUnitControllerFromTheSettingsUnits) {
    MaxBoot b;
    EXPECT_FALSE(b.ads->IsRewardVideoAdsReady());
    // The default seven seconds cover the wait for the backend, which ends in a time-out here, and
    // then the half-second loads with the settings units.
    b.startAds();
    // The helper is a dynamic_cast, so a non-null result also proves which controller type the
    // router chose.
    ASSERT_NE(b.one(), nullptr);
    EXPECT_EQ(b.one()->GetRewardAdUnitId(), kRewardUnit);
    EXPECT_EQ(b.one()->GetInterstitialAdUnitId(), kInterUnit);
    EXPECT_NE(b.router->gameObject().findDeep("OneAdUnitIdMaxAdsController"), nullptr);
    EXPECT_EQ(b.issues("Router_WaitAndLoad_Timeout"), 1u);  // no backend answered
    EXPECT_TRUE(b.ads->IsRewardVideoAdsReady());
    EXPECT_TRUE(b.router->IsInterstitialAdsReady());
    EXPECT_EQ(b.sdkCalls("initializeSdk"), 1u);
    EXPECT_TRUE(platform::AppsFlyer::get().isStarted());
    EXPECT_EQ(b.counters("Max_LoadAd", "00.Start_Init"), 1u);
    EXPECT_EQ(b.counters("Max_LoadAd", "01.Init_Success"), 1u);
    EXPECT_EQ(b.counters("Max_LoadAd", "02.First_Rewarded_Load"), 1u);
}

TEST(MaxRouter, SeveralServerUnitsMakeAMultipleUnitControllerWithTheLastAsDefault) {
    // GiveServerUnits also marks both server requests as finished, so the router has nothing to
    // wait for and one second is enough. It takes the last entry of each list as the default: u3
    // from {u2, u3}, i1 from {i1}.
    MaxBoot b([](TestMaxRouter& r) { r.GiveServerUnits({"u2", "u3"}, {"i1"}); });
    b.startAds(1);
    ASSERT_NE(b.multiple(), nullptr);
    EXPECT_EQ(b.multiple()->GetRewardAdUnitId(), "u3");
    EXPECT_EQ(b.multiple()->UnitIds(game::MaxAdFormat::Rewarded()), (std::vector<std::string>{"u2", "u3"}));
    EXPECT_EQ(b.multiple()->GetInterstitialAdUnitId(), "i1");
    EXPECT_EQ(b.issues("Router_WaitAndLoad_Timeout"), 0u);
}

TEST(MaxRouter, WithoutTheSdkReadyNothingLoadsAndCallsAreCountedOnce) {
    MaxBoot b([](TestMaxRouter&) { platform::MaxSdk::get().script().initialize = false; });
    b.startAds(10);
    EXPECT_EQ(b.router->Controller(), nullptr);
    bool called = false;
    // With no controller the request is dropped without any of its callbacks, so a caller at this
    // level cannot count on one to end its wait. This show and the two loads below add up to a
    // single issue.
    b.router->ShowVideoAds([&] { called = true; }, [&] { called = true; }, [&] { called = true; });
    b.router->LoadRewardedVideo();
    b.router->LoadInterstitial();
    b.h.runFor(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(b.ads->IsRewardVideoAdsReady());
    EXPECT_EQ(b.issues("Router_Controller_Null"), 1u);
}

TEST(MaxRouter, ACachedConfigIsUsedWhenTheBackendNeverAnswers) {
    MaxBoot b([](TestMaxRouter&) {});
    // A second router made after the cache was written takes it at creation.
    engine::Prefs::get().setString(game::MaxAdsRouter::PREF_KEY_MAX_CONFIG,
                                   R"({"retryDelay":7,"isAutoLoadInterstitial":false,"delayTimeoutSecond":-1})");
    auto& second = b.h.engine().createObject("Second").addComponent<TestMaxRouter>();
    EXPECT_EQ(second.Config().retryDelay, 7);
    EXPECT_FALSE(second.IsAutoLoadInterstitial());
    // Both routers now run against the same SDK. The first was created before the cache was
    // written and keeps interstitial auto-loading on, while the second reports it as disabled.
    b.startAds();
    EXPECT_EQ(b.issues("Router_AutoLoad_Inter_Disabled"), 1u);
    EXPECT_EQ(b.sdkCalls(std::string("load interstitial ") + kInterUnit), 1u);  // the first router's only
}

TEST(MaxRouter, ABadCachedConfigIsAWarningAndTheDefaultsStay) {
    testing_support::EngineHarness h;
    // The JSON is well formed but the value has the wrong type, which must leave the default retry
    // delay of 5 in place and not stop the router from being created.
    engine::Prefs::get().setString(game::MaxAdsRouter::PREF_KEY_MAX_CONFIG, R"({"retryDelay":"soon"})");
    auto& router = h.engine().createObject("R").addComponent<TestMaxRouter>();
    EXPECT_EQ(router.Config().retryDelay, 5);
    EXPECT_TRUE(h.log().contains("MaxAdsRouter - Failed to parse cached MaxConfig: "));
}

// ---- retries and time-outs on the game clock ----

// Game times of the rewarded loads started.
struct LoadTimes {
    std::vector<double> times;
    engine::Connection token;
    LoadTimes() {
        // Times come from the game clock, so a frozen time scale adds nothing to a gap. The
        // subscriber captures this, so the object must stay where it was constructed.
        token = game::MaxAdsRouterEvents::get().OnRewardStartLoad.connect(
            [this](const std::string&) { times.push_back(engine::Engine::current().clocks().time); });
    }
    // Differences between neighbouring loads: starts at 0, 5 and 15 give 5 and 10. With fewer than
    // two loads the result is empty.
    std::vector<double> gaps() const {
        std::vector<double> out;
        for (size_t i = 1; i < times.size(); ++i) out.push_back(times[i] - times[i - 1]);
        return out;
    }
};

TEST(MaxRetries, FailedLoadsAreRetriedAfterFiveTenUpToThirtySecondsOfGameTime) {
    MaxBoot b([](TestMaxRouter& r) {
        auto& s = platform::MaxSdk::get().script();
        s.rewarded.load = MaxLoadOutcome::Fail;
        // Overrides the half-second delay MaxBoot set just before calling this lambda, so each
        // measured gap is the retry wait alone.
        s.rewarded.loadDelay = 0;
        // Empty lists keep the settings units and still mark the server answers as finished, which
        // lets the first load start without the backend time-out.
        r.GiveServerUnits({}, {});
    });
    // Has to be connected before any frame runs, or the first load would be missed and the gaps
    // would shift by one.
    LoadTimes loads;
    b.h.runFor(200);
    auto gaps = loads.gaps();
    ASSERT_GE(gaps.size(), 7u);
    // The wait is the 5 s retry delay times the attempt number, capped at 30: the sixth attempt
    // gives 6 x 5 = 30, and the seventh stays at 30 where 35 would follow. The seven gaps add up
    // to 135 s, well inside the 200 s run.
    const double expected[] = {5, 10, 15, 20, 25, 30, 30};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(gaps[i], expected[i], 0.05) << "retry " << i + 1;
}

TEST(MaxRetries, StandStillWhileTheTimeScaleIsZero) {
    MaxBoot b([](TestMaxRouter& r) {
        auto& s = platform::MaxSdk::get().script();
        // The loads list scripts one outcome per load in turn. Once it is used up the general
        // outcome applies, so the second load succeeds.
        s.rewarded.loads = {MaxLoadOutcome::Fail};
        s.rewarded.loadDelay = 0;
        r.GiveServerUnits({}, {});
    });
    LoadTimes loads;
    b.h.runFor(1);
    ASSERT_EQ(loads.times.size(), 1u);
    b.h.engine().setTimeScale(0);
    b.h.runFor(60);
    EXPECT_EQ(loads.times.size(), 1u);
    b.h.engine().setTimeScale(1);
    // The 5 s retry wait was still open when the clock stopped. None of the 60 frozen seconds
    // count towards it, so the second load needs this further game time.
    b.h.runFor(5.1);
    EXPECT_EQ(loads.times.size(), 2u);
    b.h.runFor(1);
    EXPECT_TRUE(b.ads->IsRewardVideoAdsReady());
}

TEST(MaxRetries, AFormatWhoseRetriesRanOutLoadsAgainAfterARest) {
    MaxBoot b([](TestMaxRouter& r) {
        auto& s = platform::MaxSdk::get().script();
        s.rewarded.loads = {MaxLoadOutcome::Fail, MaxLoadOutcome::Fail, MaxLoadOutcome::Fail};
        s.rewarded.loadDelay = 0;
        game::MaxConfig config;
        // Two retries are allowed on top of the first load, which puts the loads at about 0, 5 and
        // 15 s. All three fail and the format is out of retries before the check at 20 s.
        config.retryMaxReward = 2;
        r.GiveConfig(config);
        r.GiveServerUnits({}, {});
    });
    LoadTimes loads;
    b.h.runFor(20);
    EXPECT_EQ(loads.times.size(), 3u);  // the first load and two retries
    EXPECT_TRUE(b.h.log().contains("MaxSdk - Reward - LoadFail(" + std::string(kRewardUnit) + ") - Reached max retry (2)"));
    EXPECT_FALSE(b.ads->IsRewardVideoAdsReady());
    // The rest started at about 15 s, so it is over by now. The fourth load finds the scripted
    // failures used up and succeeds, and that sets the attempt counter back to 0, so later
    // failures start again with the shortest wait.
    b.h.runFor(game::MaxAdsControllerBase::kRetryRestSeconds + 1);
    EXPECT_EQ(loads.times.size(), 4u);
    EXPECT_TRUE(b.ads->IsRewardVideoAdsReady());
    EXPECT_EQ(b.one()->RetryAttempt(game::MaxAdFormat::Rewarded()), 0);
}

TEST(MaxRetries, ALoadThatNeverAnswersTimesOutOnTheGameClockAndIsRetried) {
    MaxBoot b([](TestMaxRouter& r) {
        auto& s = platform::MaxSdk::get().script();
        s.rewarded.loads = {MaxLoadOutcome::NoAnswer};
        game::MaxConfig config;
        config.timeoutLoadRewardSeconds = 4;
        r.GiveConfig(config);
        r.GiveServerUnits({}, {});
    });
    b.h.runFor(0.5);
    // Half a second of the 4 s limit has passed. The 30 frozen seconds must not use up the rest,
    // so the load still counts as running.
    b.h.engine().setTimeScale(0);
    b.h.runFor(30);
    EXPECT_EQ(b.issues(std::string("Load_Reward_Timeout|") + kRewardUnit), 0u);
    EXPECT_TRUE(b.one()->IsLoading(game::MaxAdFormat::Rewarded()));
    b.h.engine().setTimeScale(1);
    b.h.runFor(4);
    EXPECT_EQ(b.issues(std::string("Load_Reward_Timeout|") + kRewardUnit), 1u);
    EXPECT_TRUE(b.h.log().contains(std::string("MaxSdk - Reward - LoadTimeout(") + kRewardUnit + ")"));
    // The time-out falls at about 4 s of game time, the retry 5 s later and its answer after
    // another half second, so an ad is ready near 9.5 s and the check comes at 10.5 s.
    b.h.runFor(6);
    EXPECT_TRUE(b.ads->IsRewardVideoAdsReady());
}

// ---- shows through the ads service ----

struct ShowLog {
    int earned = 0, closed = 0;
    // Counts reward and close separately, so a test can tell an ad that ended unpaid from one that
    // never ended. The callbacks capture this, so the log must stay in place until the ad is over.
    void show(game::AdsController& ads) { ads.ShowVideoReward([this] { ++earned; }, [this] { ++closed; }, "win"); }
};

TEST(MaxShows, ARewardedAdMutesThenPaysOnceOnTheNetworksRewardAndRestores) {
    MaxBoot b;
    b.startAds();
    ShowLog log;
    log.show(*b.ads);
    // Checked before any frame: the music is muted inside the show call, ahead of the ad
    // appearing.
    EXPECT_FALSE(b.audio->Music());
    EXPECT_EQ(log.earned, 0);
    b.h.runFor(0.5);
    EXPECT_EQ(log.earned, 0);  // on screen, no reward yet
    EXPECT_FALSE(b.audio->SFX());
    b.h.runFor(1);
    EXPECT_EQ(log.earned, 1);
    EXPECT_EQ(log.closed, 1);
    EXPECT_TRUE(b.audio->Music());
    EXPECT_TRUE(b.audio->SFX());
    EXPECT_EQ(b.counters("Max_LoadAd", "04_01.First_Rewarded_Show_Success"), 1u);
    b.h.runFor(1);
    EXPECT_TRUE(b.ads->IsRewardVideoAdsReady());  // reloaded after the close
}

TEST(MaxShows, AnAdClosedWithoutTheNetworksRewardPaysNothing) {
    MaxBoot b([](TestMaxRouter&) { platform::MaxSdk::get().script().rewarded.show = MaxShowOutcome::NoReward; });
    b.startAds();
    ShowLog log;
    // The missing reward must not hold up the close callback or the sound, since the caller is
    // waiting for the close in either case.
    log.show(*b.ads);
    b.h.runFor(2);
    EXPECT_EQ(log.earned, 0);
    EXPECT_EQ(log.closed, 1);
    EXPECT_TRUE(b.audio->Music());
}

struct FailingShow {
    const char* name;
    MaxShowOutcome outcome;
    // Only the front part of the counter name; the test appends the unit id to it.
    const char* counter;
};

void PrintTo(const FailingShow& c, std::ostream* os) { *os << c.name; }

class MaxShowFailures : public testing::TestWithParam<FailingShow> {};

TEST_P(MaxShowFailures, GiveTheSoundBackAndEndTheCallersWaitWithoutAReward) {
    // Only the first show is scripted to fail. The lambda runs before the first frame, so the
    // outcome is in place when the show is made.
    MaxBoot b([](TestMaxRouter&) { platform::MaxSdk::get().script().rewarded.shows = {GetParam().outcome}; });
    b.h.expectError("MaxSdk - Reward - Show exception: the MAX show call failed");
    b.startAds();
    ShowLog log;
    log.show(*b.ads);
    // Much shorter than a normal ad, which is still on screen after 0.5 s. A close counted by now
    // can only come from the failure path.
    b.h.runFor(0.2);
    EXPECT_EQ(log.earned, 0);
    EXPECT_EQ(log.closed, 1);
    EXPECT_TRUE(b.audio->Music());
    EXPECT_TRUE(b.audio->SFX());
    EXPECT_FALSE(b.ads->IsShowingAd());
    EXPECT_EQ(b.issues(std::string(GetParam().counter) + kRewardUnit), 1u);
    EXPECT_FALSE(b.one()->IsShowing(game::MaxAdFormat::Rewarded()));
    // A failed show also has to lead to a fresh load, or the player would have no rewarded ad from
    // then on.
    b.h.runFor(1);
    EXPECT_TRUE(b.ads->IsRewardVideoAdsReady());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, MaxShowFailures,
                         testing::Values(FailingShow{"DisplayFailure", MaxShowOutcome::DisplayFail, "Display_Failed_Reward|"},
                                         FailingShow{"ShowCallThrows", MaxShowOutcome::Throw, "Show_Reward_Exception|"}),
                         [](const testing::TestParamInfo<FailingShow>& info) { return std::string(info.param.name); });

TEST(MaxShows, TheRouterDestroyedDuringTheAdGivesTheSoundBack) {
    MaxBoot b;
    b.startAds();
    ShowLog log;
    log.show(*b.ads);
    b.h.runFor(0.2);
    // The ad is still on screen, so no reward has come. Destroying the router must itself close
    // the show for the caller and restore the sound, and the two seconds that follow must not pay
    // or close it again.
    b.h.engine().destroy(b.router->gameObject());
    b.h.runFor(2);
    EXPECT_EQ(log.earned, 0);
    EXPECT_EQ(log.closed, 1);
    EXPECT_TRUE(b.audio->Music());
}

TEST(MaxShows, AShowWithoutAReadyUnitFailsAtOnce) {
    // The interstitial reports loaded but is never ready, so the show is refused before it reaches
    // the screen. The failure callback runs inside the call, without a frame in between.
    MaxBoot b([](TestMaxRouter&) { platform::MaxSdk::get().script().interstitial.load = MaxLoadOutcome::Expired; });
    b.startAds();
    bool failed = false;
    b.router->ShowInterstitial({}, [&] { failed = true; });
    EXPECT_TRUE(failed);
    EXPECT_EQ(b.issues("Show_Inter_NotReady"), 1u);
}

// ---- the multiple-unit controller ----

const game::MaxAdFormat& R() { return game::MaxAdFormat::Rewarded(); }

TEST(MaxMultipleUnits, PriceModeTakesTheDefaultFirstThenAUnitWithoutRevenue) {
    MaxBoot b([](TestMaxRouter& r) { r.GiveServerUnits({"U1", "U2", "D"}, {"I1", "I2"}); });
    b.startAds(1);
    auto* m = b.multiple();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->Status(R(), "D").loaded);  // the first load takes the default
    ShowLog log;
    log.show(*b.ads);
    // Long enough for the ad to pay and close, yet too short for the half-second load that follows
    // to answer, so the chosen unit is still seen loading.
    b.h.runFor(1.1);
    EXPECT_EQ(log.earned, 1);
    // U1 and U2 both lack a revenue, and the one listed first is taken.
    EXPECT_TRUE(m->Status(R(), "U1").isLoading);  // after the close: no revenue known but D's
    EXPECT_FALSE(m->Status(R(), "D").isLoading);
}

TEST(MaxMultipleUnits, PriceModeTakesTheUnitWithTheBestLastRevenueOnceEnoughIsKnown) {
    MaxBoot b([](TestMaxRouter& r) {
        platform::MaxSdk::get().script().rewarded.revenue = 0.010;
        r.GiveServerUnits({"U1", "D"}, {});
    });
    b.startAds(1);
    auto* m = b.multiple();
    ASSERT_NE(m, nullptr);
    ShowLog log;
    log.show(*b.ads);  // D shows and pays 0.010; its close loads U1, which has no revenue yet
    b.h.runFor(2);
    ASSERT_EQ(log.closed, 1);
    EXPECT_TRUE(m->Status(R(), "U1").loaded);
    // Paid events are fed in directly here. With the real show of D they make three, and every
    // unit now has a last revenue, which is what lets the choice move from trying unknown units to
    // comparing prices: D at 0.010 beats U1 at 0.004.
    m->OnRewardRevenuePaid("U1", 0.004);
    m->OnRewardRevenuePaid("D", 0.010);  // three paid shows, both revenues known
    // U1 already holds a loaded ad, and that does not keep the controller from loading D as well.
    m->LoadRewardedVideo();
    EXPECT_TRUE(b.h.log().contains("MaxSdk - Reward - RevenueBased: Selected(D) revenue=0.010000"));
    EXPECT_TRUE(m->Status(R(), "D").isLoading);
}

TEST(MaxMultipleUnits, AFailingUnitIsDisabledThenDroppedAndTheDefaultNever) {
    MaxBoot b([](TestMaxRouter& r) { r.GiveServerUnits({"U1", "D"}, {}); });
    b.startAds(1);
    auto* m = b.multiple();
    ASSERT_NE(m, nullptr);
    // The first failure only disables the unit and reports no issue; the second removes it from
    // the list and reports it once.
    m->OnRewardLoadFailed("U1");
    EXPECT_TRUE(m->Status(R(), "U1").disabled);
    EXPECT_EQ(b.issues("Reward_AdUnit_Disabled|U1"), 0u);
    m->OnRewardLoadFailed("U1");
    EXPECT_EQ(m->UnitIds(R()), std::vector<std::string>{"D"});
    EXPECT_EQ(b.issues("Reward_AdUnit_Disabled|U1"), 1u);
    // The default survives any such run of failures, so the list keeps at least one unit to load.
    for (int i = 0; i < 5; ++i) m->OnRewardLoadFailed("D");
    EXPECT_EQ(m->UnitIds(R()), std::vector<std::string>{"D"});
}

TEST(MaxMultipleUnits, RoundRobinWalksTheUnitsAndWraps) {
    MaxBoot b([](TestMaxRouter& r) {
        game::MaxConfig config;
        config.selectIdMode = game::MaxAdSelectionMode::RoundRobin;
        r.GiveConfig(config);
        r.GiveServerUnits({"U1", "U2", "U3"}, {});
        platform::MaxSdk::get().script().rewarded.load = MaxLoadOutcome::NoAnswer;
    });
    b.startAds(1);
    auto* m = b.multiple();
    ASSERT_NE(m, nullptr);
    // The first load took the default (U3) and it never answers: end it so the walk is free.
    m->OnRewardLoadFailed("U3");
    b.h.engine().setTimeScale(0);
    // Each call moves the position on by itself, without a load or a frame. Calling ChooseUnit
    // just to look would therefore skip a unit.
    EXPECT_EQ(m->ChooseUnit(R()), "U1");
    EXPECT_EQ(m->ChooseUnit(R()), "U2");
    EXPECT_EQ(m->ChooseUnit(R()), "U3");
    EXPECT_EQ(m->ChooseUnit(R()), "U1");
}

TEST(MaxMultipleUnits, WithoutRewardedUnitsTheDefaultRewardedUnitLoadsAndIsReady) {
    // The interstitial list alone brings in the multiple-unit controller. An empty rewarded list
    // leaves the router's settings unit as the default, and that is the one loaded.
    MaxBoot b([](TestMaxRouter& r) { r.GiveServerUnits({}, {"I1", "I2"}); });
    b.startAds(1);
    ASSERT_NE(b.multiple(), nullptr);
    EXPECT_TRUE(b.ads->IsRewardVideoAdsReady());
    EXPECT_EQ(b.multiple()->GetRewardAdUnitId(), kRewardUnit);
}

// ---- tracking ----

TEST(MaxTracking, OneClickIsReportedPerDisplayedAd) {
    MaxBoot b;
    game::TavriMaxTracking::Initialize();
    b.startAds();
    // The accessor first drains the shared queue and then hands out the collected list, so
    // clearing it here removes all events from the start-up.
    b.backendEvents().clear();
    ShowLog log;
    log.show(*b.ads);
    // One frame brings the ad on screen, so the clicks fall on a displayed ad.
    b.h.step();
    b.sdk.click(Format::Rewarded, kRewardUnit);
    b.sdk.click(Format::Rewarded, kRewardUnit);
    // Lets the first ad close and its successor load. The third click then belongs to a new ad and
    // counts again: one for the first two clicks plus one makes 2.
    b.h.runFor(3);
    log.show(*b.ads);
    b.h.step();
    b.sdk.click(Format::Rewarded, kRewardUnit);
    b.h.step();
    auto clicks = std::count_if(b.backendEvents().begin(), b.backendEvents().end(), [](const backend::EventItem& e) {
        auto* type = e.Find("type");
        return type && *type == "click";
    });
    EXPECT_EQ(clicks, 2);
}

TEST(MaxTracking, ARevenueOfExactlyOneIsReportedToEveryServiceAsADouble) {
    MaxBoot b([](TestMaxRouter&) { platform::MaxSdk::get().script().rewarded.revenue = 1.0; });
    b.startAds();
    ShowLog log;
    log.show(*b.ads);
    // The paid event arrives while the ad is still showing, so there is no need to wait for the
    // close.
    b.h.runFor(0.2);
    auto impressions = platform::Analytics::get().eventsNamed("ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    // A whole number is the edge case: the value is written as 1 without decimals, while the other
    // services still receive the double 1.0.
    EXPECT_EQ(impressions[0].param("value"), "1");
    EXPECT_EQ(impressions[0].param("ad_platform"), "AppLovin");
    EXPECT_EQ(impressions[0].param("currency"), "USD");
    ASSERT_EQ(platform::Adjust::get().adRevenues().size(), 1u);
    EXPECT_EQ(platform::Adjust::get().adRevenues()[0].revenue, 1.0);
    ASSERT_EQ(platform::AppsFlyer::get().adRevenues().size(), 1u);
    EXPECT_EQ(platform::AppsFlyer::get().adRevenues()[0].extra.back().second, "US");
    size_t backend = std::count_if(b.backendEvents().begin(), b.backendEvents().end(),
                                   [](const backend::EventItem& e) { return e.eventName == "ad_impression_log"; });
    EXPECT_EQ(backend, 1u);
}

TEST(MaxTracking, ARevenueKeepsItsDoublePrecision) {
    // A float holds only about seven significant digits, so a conversion to float anywhere on the
    // way would change both values checked below.
    MaxBoot b([](TestMaxRouter&) { platform::MaxSdk::get().script().rewarded.revenue = 0.0123456789012345; });
    b.startAds();
    ShowLog log;
    log.show(*b.ads);
    b.h.runFor(0.2);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("ad_impression").at(0).param("value"), "0.0123456789012345");
    EXPECT_EQ(platform::Adjust::get().adRevenues().at(0).revenue, 0.0123456789012345);
}

TEST(MaxTracking, APaidEventWithoutAdInformationReportsNoImpression) {
    MaxBoot b([](TestMaxRouter&) { platform::MaxSdk::get().script().rewarded.revenueWithInfo = false; });
    b.startAds();
    ShowLog log;
    log.show(*b.ads);
    b.h.runFor(2);
    EXPECT_TRUE(platform::Analytics::get().eventsNamed("ad_impression").empty());
    EXPECT_TRUE(platform::Adjust::get().adRevenues().empty());
    // The player's reward does not depend on the revenue event and is still paid.
    EXPECT_EQ(log.earned, 1);
}

// Banners and MRECs: one show success and one revenue record per paid impression, every click,
// under the format's own ad type.
struct InlineFormat {
    Format format;
    const char* adType;
};
void PrintTo(const InlineFormat& f, std::ostream* os) { *os << f.adType; }

class MaxInlineTracking : public testing::TestWithParam<InlineFormat> {};

// Returns the event types for one ad type and unit in the order they were queued, so a comparison
// checks order and count together. The ad type match is exact, including case: banner but MREC.
std::vector<std::string> trackedTypes(MaxBoot& b, const std::string& adType, const std::string& unit) {
    std::vector<std::string> out;
    for (const auto& e : b.backendEvents()) {
        auto* t = e.Find("adType");
        auto* u = e.Find("adUnitId");
        if (e.eventName == "ads_tracking" && t && *t == adType && u && *u == unit) out.push_back(*e.Find("type"));
    }
    return out;
}

TEST_P(MaxInlineTracking, ReportsEachImpressionOnceAndEveryClick) {
    const auto [format, adType] = GetParam();
    MaxBoot b;
    game::TavriMaxTracking::Initialize();
    b.startAds();
    b.backendEvents().clear();
    b.sdk.load(format, "inline-1");
    b.h.runFor(1);
    b.sdk.show(format, "inline-1");
    b.h.step();
    // Shown again without a new load. Each impression must bring its own show_success and
    // revenue_paid pair, whereas clicks are not merged as they are for a rewarded ad.
    b.sdk.show(format, "inline-1");  // the next refresh
    b.h.step();
    b.sdk.click(format, "inline-1");
    b.sdk.click(format, "inline-1");
    b.h.step();
    EXPECT_EQ(trackedTypes(b, adType, "inline-1"),
              (std::vector<std::string>{"load_success", "show_success", "revenue_paid", "show_success", "revenue_paid",
                                        "click", "click"}));
    EXPECT_EQ(b.sdk.showing(format), 0) << "not a full-screen ad";

    (format == Format::Banner ? b.sdk.script().banner : b.sdk.script().mrec).load = MaxLoadOutcome::Fail;
    b.sdk.load(format, "inline-2");
    b.h.runFor(1);
    // Showing a unit whose load failed must add nothing, so load_failed stays its only record.
    b.sdk.show(format, "inline-2");
    b.h.step();
    EXPECT_EQ(trackedTypes(b, adType, "inline-2"), (std::vector<std::string>{"load_failed"}));
}

TEST_P(MaxInlineTracking, APaidEventWithoutAdInformationReportsTheShowAndIsLogged) {
    const auto [format, adType] = GetParam();
    MaxBoot b;
    game::TavriMaxTracking::Initialize();
    (format == Format::Banner ? b.sdk.script().banner : b.sdk.script().mrec).revenueWithInfo = false;
    b.startAds();
    b.backendEvents().clear();
    b.sdk.load(format, "inline-1");
    b.h.runFor(1);
    b.sdk.show(format, "inline-1");
    b.h.step();
    // The exact list also proves that no revenue_paid was sent.
    EXPECT_EQ(trackedTypes(b, adType, "inline-1"), (std::vector<std::string>{"load_success", "show_success"}));
    EXPECT_TRUE(b.h.log().contains("the paid event has no ad information"));
}

// GoogleTest accepts only letters, digits and underscores in these names, so an adType used here
// has to keep to them.
INSTANTIATE_TEST_SUITE_P(Formats, MaxInlineTracking,
                         testing::Values(InlineFormat{Format::Banner, "banner"}, InlineFormat{Format::MRec, "MREC"}),
                         [](const auto& info) { return std::string(info.param.adType); });

// ---- the event hub ----

TEST(MaxAdsRouterEvents, AFailingSubscriberIsLoggedAndTheOthersRunInOrder) {
    testing_support::EngineHarness h;
    auto& hub = game::MaxAdsRouterEvents::get();
    std::vector<int> calls;
    hub.OnRewardLoaded.add([&](const std::string&) { calls.push_back(1); });
    // The exception must stop neither the third subscriber nor the code that raised the event.
    hub.OnRewardLoaded.add([&](const std::string&) -> void { throw std::runtime_error("listener broke"); });
    hub.OnRewardLoaded.add([&](const std::string&) { calls.push_back(3); });
    game::MaxAdsRouterEvents::TriggerRewardLoaded("u1");
    // Raising an event nobody listens to has to pass without effect.
    game::MaxAdsRouterEvents::TriggerInterLoaded("u1");  // no subscriber
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(h.log().count("listener broke"), 1u);
}

}  // namespace
