/*
 * Checks the AdMob ad path from configuration text to reported revenue, against a scripted SDK and
 * a simulated clock. AdmobBoot supplies the engine harness, the SDK and the counters that the
 * tests read: loads per unit, tracked events, logged lines and counted issues. A test scripts the
 * SDK's answers before it makes the request, then moves time with runFor, because loads, shows and
 * retries finish only as time passes. An answer takes half a second, so the expected times are the
 * retry waits plus 0.5 s for each request.
 */
#include <gtest/gtest.h>

#include "ads/admob/AdmobAdsRouterSettingsHelper.h"
#include "ads/AdmobBoot.h"
#include "ads/admob/AdmobMediationTracking.h"
#include "ads/admob/MultipleAdUnitIdAdmobAdsController.h"
#include "ads/admob/OneAdUnitIdAdmobAdsController.h"
#include "ads/admob/TavriAdmobAdsRouter.h"
#include "ads/admob/TavriAdmobInitialization.h"
#include "backend/TavriInitialization.h"
#include "backend/Utils.h"
#include "engine/util/JsonNumber.h"
#include "engine/storage/Prefs.h"
#include "platform/adjust/Adjust.h"
#include "platform/firebase/Analytics.h"

namespace {

using ads_test::AdmobBoot;
using game::AdmobAdKind;
using game::AdmobConfig;
using platform::AdmobFormat;
using platform::AdmobLoadOutcome;

// The unit ids the router's controller must use when a test supplies none. They have to match the
// game's own setup, or the boot tests below fail.
constexpr const char* kShippedReward = "ca-app-pub-4716301918256044/2958174630";
constexpr const char* kShippedInter = "ca-app-pub-4716301918256044/8305629417";

// The game's router with its config intake open to tests.
class TestAdmobRouter : public game::TavriAdmobAdsRouter {
public:
    using AdmobAdsRouter::LoadConfigData;
};

// ---- the tuning record ----

TEST(AdmobConfig, AMissingKeyTakesItsDefaultRetryDelayIsAtLeastOneAndTheOptionalFlagsStay) {
    // Two fields start away from their defaults to show the two merge rules. The plain number 99
    // is lost because the new record lacks its key, while the optional flag keeps its false.
    AdmobConfig current;
    current.isAutoLoadRewardVideo = false;
    current.delaySecondWaitMaxReward = 99;
    auto merged = AdmobConfig::Merge(current, AdmobConfig::Parse(R"({"retryDelay": 0, "admobPriority": true})"));
    EXPECT_EQ(merged.retryDelay, 1);
    EXPECT_TRUE(merged.admobPriority);
    EXPECT_EQ(merged.delaySecondWaitMaxReward, AdmobConfig::kDefaultWaitMaxSeconds);
    EXPECT_EQ(merged.retryMaxReward, AdmobConfig::kDefaultRetryMax);
    EXPECT_EQ(merged.isAutoLoadRewardVideo, std::optional<bool>(false));
    EXPECT_THROW(AdmobConfig::Parse(R"({"retryDelay": "soon"})"), std::exception);
    EXPECT_THROW(AdmobConfig::Parse("[1]"), std::exception);
}

// A number its field cannot hold is refused with the record, never cut or wrapped into the field.
TEST(AdmobConfig, NumbersBeyondTheirFieldsRefuseTheRecord) {
    // Each text goes past its field in a different way: 2147483648 is one more than a 32-bit int
    // holds, 4294967296 would wrap to 0, and 1e39 is beyond a float. The last check holds the
    // largest int, 2147483647, as still valid.
    for (const char* text : {R"({"retryDelay": 1e300})", R"({"retryMaxReward": 2147483648})",
                             R"({"timeoutLoadInterSeconds": -3e10})", R"({"aoaLoadingDelay": 1e39})",
                             R"({"adUnitConfig": {"reward": {"loadFailMax": 4294967296}}})"})
        EXPECT_THROW(AdmobConfig::Parse(text), engine::JsonNumberError) << text;
    EXPECT_EQ(AdmobConfig::Parse(R"({"retryMaxReward": 2147483647})").retryMaxReward, 2147483647);
}

TEST(AdmobRouter, TheRemoteRecordIsMergedCachedAndAppliedAndABadOneIsCountedOnceAndKeepsTheLast) {
    AdmobBoot b;
    b.h.expectError("AdmobAdsRouter - Config parse error: ");
    auto& router = b.h.engine().createObject("Ads").addComponent<TestAdmobRouter>();
    // The zero delay shows that the lower bound of 1 also applies on the router's path, and the
    // false flag is set here so that the next record, which lacks it, can prove that it stays.
    router.LoadConfigData(R"({"admobConfig": {"retryDelay": 0, "admobPriority": true, "isAutoLoadRewardVideo": false}})");
    EXPECT_EQ(router.Config().retryDelay, 1);
    EXPECT_TRUE(router.Config().admobPriority);
    EXPECT_FALSE(router.IsAutoLoadRewardVideo());
    EXPECT_NE(engine::Prefs::get().getString(game::AdmobAdsRouter::PREF_KEY_ADMOB_CONFIG).find("admobPriority"),
              std::string::npos);
    router.LoadConfigData(R"({"admobConfig": "{\"retryDelay\": 3}"})");  // a string that holds the record
    EXPECT_EQ(router.Config().retryDelay, 3);
    EXPECT_FALSE(router.IsAutoLoadRewardVideo());  // absent flag: the switch stays
    // Three different failures follow: a wrong field type, text that is not JSON, and JSON that is
    // not an object. Together they raise the issue counter only once, and the delay of 3 from the
    // last good record survives them all.
    router.LoadConfigData(R"({"admobConfig": {"retryDelay": []}})");
    router.LoadConfigData("not json");
    router.LoadConfigData("[1]");
    EXPECT_TRUE(b.h.log().contains("AdmobAdsRouter - Config parse error: the configuration is not a JSON object"));
    EXPECT_EQ(router.Config().retryDelay, 3);
    EXPECT_EQ(b.issues("Router_Config_ParseException"), 1u);
}

// ---- slots ----

struct SlotCase {
    const char* name;
    const char* units;  // the settings' androidAdmobUnitIds
    // The unit ids expected for each kind, in the order in which they are to be tried.
    std::vector<std::string> rewarded, interstitial;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.name; }

class AdmobSlots : public testing::TestWithParam<SlotCase> {};

TEST_P(AdmobSlots, ResolveInSlotOrderOnlyWithTheAllSlot) {
    testing_support::EngineHarness h;
    auto settings = backend::TavriSettings::LoadFromText(std::string(R"({"appId":"t","androidAdmobUnitIds":)") +
                                                         GetParam().units + "}");
    ASSERT_TRUE(settings);
    // The resolver takes no argument, so the client has to be created from these settings before
    // it is called.
    ASSERT_NE(backend::TavriInitialization::CreateClient(settings), nullptr);
    auto lists = game::AdmobAdsRouterSettingsHelper::ResolveFromTavriSettings();
    EXPECT_EQ(lists.rewarded, GetParam().rewarded);
    EXPECT_EQ(lists.interstitial, GetParam().interstitial);
}

// The slot name and the format must both fit. Without the All slot a kind resolves to nothing,
// even with High and Medium filled. Spaces around a name are trimmed, but its case must match, so
// "interall" fills no slot. Format 6 is taken under RewardMedium, while InterHigh with that format
// is left out of the interstitial list. An id that sits in both High and All is listed once, so it
// is not requested twice in a round.
INSTANTIATE_TEST_SUITE_P(
    Settings, AdmobSlots,
    testing::Values(
        SlotCase{"HighAndAll", R"([{"adName":"RewardHigh","adUnitId":"h","adFormat":5},{"adName":"RewardAll","adUnitId":"a","adFormat":5},{"adName":"InterAll","adUnitId":"i","adFormat":3}])",
                 {"h", "a"}, {"i"}},
        SlotCase{"NoAllSlot", R"([{"adName":"RewardHigh","adUnitId":"h","adFormat":5},{"adName":"RewardMedium","adUnitId":"m","adFormat":5}])", {}, {}},
        SlotCase{"TrimmedNameFillsOtherCaseDoesNot", R"([{"adName":" RewardAll ","adUnitId":"a","adFormat":5},{"adName":"interall","adUnitId":"i","adFormat":3}])",
                 {"a"}, {}},
        SlotCase{"RewardedInterstitialIsRewarded", R"([{"adName":"RewardMedium","adUnitId":"m","adFormat":6},{"adName":"RewardAll","adUnitId":"a","adFormat":5},{"adName":"InterHigh","adUnitId":"x","adFormat":6},{"adName":"InterAll","adUnitId":"i","adFormat":3}])",
                 {"m", "a"}, {"i"}},
        SlotCase{"OneIdInTwoSlotsListedOnce", R"([{"adName":"RewardHigh","adUnitId":"a","adFormat":5},{"adName":"RewardAll","adUnitId":"a","adFormat":5}])",
                 {"a"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- load-disable windows ----

TEST(AdmobRouter, AStoredWindowBlocksLoadsUntilItsEndAndAnUnreadableOneIsDeleted) {
    AdmobBoot b;
    auto& router = b.h.engine().createObject("Ads").addComponent<TestAdmobRouter>();
    auto& prefs = engine::Prefs::get();
    const char* key = game::AdmobAdsRouter::PREF_KEY_DISABLE_REWARD;
    router.SaveLocalDisableLoadReward(3600);
    EXPECT_TRUE(router.IsRewardLoadLocallyDisabled());
    EXPECT_FALSE(router.IsInterLoadLocallyDisabled());
    // The window follows the wall clock, so moving that clock 3601 s ends a 3600 s window without
    // running any frames. The query that finds it over also deletes the key.
    b.h.wall().advance(3601);
    EXPECT_FALSE(router.IsRewardLoadLocallyDisabled());
    EXPECT_FALSE(prefs.hasKey(key));
    // Text that cannot be read as a time counts as no window, so a damaged entry cannot block
    // loads for good.
    prefs.setString(key, "garbage");
    EXPECT_FALSE(router.IsRewardLoadLocallyDisabled());
    EXPECT_FALSE(prefs.hasKey(key));
    router.SaveLocalDisableLoadInter(0);  // zero clears
    EXPECT_FALSE(prefs.hasKey(game::AdmobAdsRouter::PREF_KEY_DISABLE_INTER));
}

// ---- boot ----

TEST(AdmobRouter, WaitsForTheSdkRefusingCallsThenMakesOneSingleUnitControllerThatLoadsBothFormats) {
    AdmobBoot b;
    auto& router = b.h.engine().createObject("Ads").addComponent<game::TavriAdmobAdsRouter>();
    // With the SDK silent the router must stay without a controller. Both shows then have to call
    // their failure callback, so that a caller waiting for the ad is not left hanging.
    b.sdk.initializeAnswers() = false;
    b.h.runFor(1);
    int failed = 0;
    router.ShowVideoAds({}, {}, [&] { ++failed; });
    router.ShowInterstitial({}, [&] { ++failed; });
    EXPECT_EQ(failed, 2);
    // Two refused calls, one counted issue: this counter does not grow with repeated calls.
    EXPECT_EQ(b.issues("Router_Controller_Null"), 1u);
    EXPECT_EQ(router.Controller(), nullptr);
    b.sdk.initializeAnswers() = true;
    auto& init = game::TavriAdmobInitialization::get();
    init.isInitSuccess = true;  // the SDK's answer
    b.h.runFor(1);
    // The cast checks which controller the router chose. The readiness checks after it also show
    // that both formats were loaded at boot, as the test itself requests no load.
    auto* one = dynamic_cast<game::OneAdUnitIdAdmobAdsController*>(router.Controller());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->AdUnitId(AdmobAdKind::Reward()), kShippedReward);
    EXPECT_TRUE(router.IsVideoRewardAdsReady());
    EXPECT_TRUE(router.IsInterstitialAdsReady());
    EXPECT_EQ(b.tracking("interstitial", kShippedInter), (std::vector<std::string>{"load", "load_success"}));
    EXPECT_EQ(b.logged("AdmobAdsRouter - Created OneAdUnitIdAdmobAdsController"), 1u);
}

TEST(AdmobRouter, AConfigBeforeBootReachesTheControllerAndItsAutoLoadSwitchStopsTheBootLoad) {
    AdmobBoot b;
    auto& router = b.h.engine().createObject("Ads").addComponent<TestAdmobRouter>();
    // The record arrives while no controller exists, so the router has to keep it and hand it over
    // on creation. Only the rewarded switch is off, which is why the interstitial is still loaded
    // once.
    router.LoadConfigData(R"({"admobConfig": {"isAutoLoadRewardVideo": false, "retryDelay": 4}})");
    b.h.runFor(2);  // the game's router starts the SDK itself
    ASSERT_NE(router.Controller(), nullptr);
    EXPECT_EQ(dynamic_cast<game::AdmobAdsControllerBase*>(router.Controller())->config().retryDelay, 4);
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, kShippedReward), 0);
    EXPECT_EQ(b.loads(AdmobFormat::Interstitial, kShippedInter), 1);
}

// ---- the multiple-unit controller ----

struct MultiBoot : AdmobBoot {
    game::MultipleAdUnitIdAdmobAdsController* c = nullptr;
    engine::GameObject* object = nullptr;
    explicit MultiBoot(AdmobConfig config = {}, std::vector<std::string> ids = {"a", "b"}) {
        object = &h.engine().createObject("MultipleAdUnitIdAdmobAdsController");
        c = &object->addComponent<game::MultipleAdUnitIdAdmobAdsController>();
        c->SetAdmobConfig(config);
        c->SetRewardAdUnitIds(ids);
        c->SetInterstitialAdUnitIds(ids);
    }
};

struct BackoffCase {
    int retryDelay;
    // The entry at index i is the wait in seconds after failure i + 1.
    std::vector<double> waits;
};

void PrintTo(const BackoffCase& c, std::ostream* os) { *os << "base " << c.retryDelay; }

class AdmobMultiBackoff : public testing::TestWithParam<BackoffCase> {};

TEST_P(AdmobMultiBackoff, GrowsAsAPowerOfTheBaseUpToAMinute) {
    for (size_t i = 0; i < GetParam().waits.size(); ++i)
        EXPECT_DOUBLE_EQ(game::MultipleAdUnitIdAdmobAdsController::RetryWait(GetParam().retryDelay, static_cast<int>(i) + 1),
                         GetParam().waits[i])
            << "failure " << i + 1;
}

// The wait is the base raised to the failure count, held between 1 and 60 s. Base 2 would give 64
// at the sixth failure and base 3 would give 81 at the fourth, so both stop at 60. Base 0 is
// treated as 1, and base 1 never grows.
INSTANTIATE_TEST_SUITE_P(Bases, AdmobMultiBackoff,
                         testing::Values(BackoffCase{2, {2, 4, 8, 16, 32, 60, 60}}, BackoffCase{1, {1, 1, 1}},
                                         BackoffCase{0, {1, 1}}, BackoffCase{3, {3, 9, 27, 60, 60}}),
                         [](const auto& info) { return "Base" + std::to_string(info.param.retryDelay); });

TEST(AdmobMultiController, AUnitThatNeverFillsIsAskedTenTimesThenRestsAndStartsOver) {
    MultiBoot b({}, {"a"});
    b.sdk.script(AdmobFormat::Rewarded).load = AdmobLoadOutcome::Fail;
    b.c->LoadRewardedVideo();
    // Eight waits add up to 242 s and eight failed answers to 4 s, which puts the ninth request at
    // 246 s and the tenth at 306.5 s, between the two checks.
    b.h.runFor(300);
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, "a"), 9);  // 2+4+8+16+32+60+60+60 s of waits so far
    b.h.runFor(10);
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, "a"), 10);
    EXPECT_EQ(b.logged("Reward LOAD give up (retryMaxReward) id=a loadFailCount=10"), 1u);
    // This run ends 1 s after the rest does: time enough for the eleventh request to go out and
    // fail. A fail count of 1 rather than 11 shows that the rest began a new series.
    b.h.runFor(game::AdmobAdsControllerBase::kRetryRestSeconds - 2);  // the rest from the tenth failure at 307 s
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, "a"), 11);
    EXPECT_EQ(b.c->GetStatus(AdmobAdKind::Reward(), "a").loadFailCount, 1);
}

TEST(AdmobMultiController, NoRetryLimitRetriesEveryMinuteAfterTheSixthFailure) {
    AdmobConfig config;
    config.retryMaxReward = 0;
    MultiBoot b(config, {"a"});
    b.sdk.script(AdmobFormat::Rewarded).load = AdmobLoadOutcome::Fail;
    b.c->LoadRewardedVideo();
    // A limit of 0 means no limit. The seventh request goes out at 125 s, the fifteenth at 609 s,
    // and the sixteenth would follow at 669.5 s, just past the end of this run.
    b.h.runFor(668);  // the sixth failure at 65 s, then a request every 60.5 s
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, "a"), 15);
    EXPECT_EQ(b.logged("give up"), 0u);
}

TEST(AdmobMultiController, AUnitWithARetryQueuedIsSkippedAndTheOthersLoad) {
    MultiBoot b;
    // The loads list is used up one answer per request. Units are asked in slot order, so "a"
    // takes the failure and "b" the fill.
    b.sdk.script(AdmobFormat::Rewarded).loads = {AdmobLoadOutcome::Fail, AdmobLoadOutcome::Fill};
    b.c->LoadRewardedVideo();
    b.h.runFor(1);
    // At 1 s the first retry of "a" is still waiting. A second request now would bypass the
    // backoff, so the controller skips that unit and logs it.
    b.c->LoadRewardedVideo();
    EXPECT_EQ(b.logged("[AdMob|Multi] Reward SKIP immediate load (retry queued) id=a"), 1u);
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, "a"), 1);
    EXPECT_TRUE(b.c->IsRewardAdUnitIdReady("b"));
}

TEST(AdmobMultiController, ShowsTheFirstReadyUnitInSlotOrderPaysOnceAndReportsTheCycleInOrder) {
    MultiBoot b;
    b.c->LoadRewardedVideo();
    b.h.runFor(1);
    int earned = 0, closed = 0;
    b.c->ShowVideoAds([&] { ++earned; }, [&] { ++closed; }, {});
    b.h.runFor(0.1);
    b.sdk.click(AdmobFormat::Rewarded, "a");
    b.h.runFor(3);
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    // The order matters as much as the content: the reload of the shown unit starts before
    // "hidden" is reported, and its success comes after. Unit "b" is loaded but never shown in
    // this cycle, so its list ends at "load_success".
    EXPECT_EQ(b.tracking("videoReward", "a"), (std::vector<std::string>{"load", "load_success", "show", "show_success",
                                                                        "revenue_paid", "click", "load", "hidden",
                                                                        "load_success"}));
    EXPECT_EQ(b.tracking("videoReward", "b"), (std::vector<std::string>{"load", "load_success"}));
    // Only the second unit ready: it shows.
    b.sdk.script(AdmobFormat::Rewarded).load = AdmobLoadOutcome::NoAnswer;
    // This show uses the ad that "a" already holds. Its reload then gets no answer, so the next
    // show finds "a" empty and falls through to "b".
    b.c->ShowVideoAds({}, {}, {});
    b.h.runFor(3);
    b.c->ShowVideoAds({}, {}, {});
    EXPECT_EQ(b.logged("[AdMob|Multi] Reward SHOW id=b"), 1u);
}

TEST(AdmobMultiController, TheMasterSwitchOffLoadsNothingAndAShowFails) {
    AdmobConfig config;
    // The switch also stops the request itself, not just the show, so the later failure is
    // reported as an ad that is not ready.
    config.enableShowRewardInter = false;
    MultiBoot b(config);
    b.c->LoadRewardedVideo();
    b.h.runFor(1);
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, "a"), 0);
    EXPECT_FALSE(b.c->IsVideoRewardAdsReady());
    int failed = 0;
    b.c->ShowVideoAds({}, {}, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(b.issues("Show_Reward_NotReady"), 1u);
}

TEST(AdmobMultiController, ARequestWithoutAnswerTimesOutOnceAndTheNextLoadIsAttemptTwo) {
    AdmobConfig config;
    config.timeoutLoadRewardSeconds = 15;
    MultiBoot b(config, {"a"});
    b.sdk.script(AdmobFormat::Rewarded).loads = {AdmobLoadOutcome::NoAnswer};
    b.c->LoadRewardedVideo();
    // The two runs stop at 14.9 s and 15.1 s, on either side of the 15 s limit, so a timeout that
    // fires early or late is caught.
    b.h.runFor(14.9);
    EXPECT_EQ(b.issues("Load_Reward_Timeout|a"), 0u);
    b.h.runFor(0.2);
    EXPECT_EQ(b.issues("Load_Reward_Timeout|a"), 1u);
    EXPECT_EQ(b.logged("Reward LOAD TIMEOUT id=a attempt=1 timeout=15s"), 1u);
    // The load starts at once instead of being skipped, as it would be with a retry queued. The
    // unanswered request still counts, hence attempt 2.
    b.c->LoadRewardedVideo();
    EXPECT_EQ(b.logged("[AdMob|Multi] Reward LOAD START id=a attempt=2"), 1u);
}

TEST(AdmobMultiController, ADelayedReloadAfterTheCloseStartsLaterAndTheCloseCallbackAtOnce) {
    AdmobConfig config;
    config.delayLoadAfterHiddenSeconds = 5;
    MultiBoot b(config, {"a"});
    b.sdk.script(AdmobFormat::Interstitial).showSeconds = 1;
    b.c->LoadInterstitial();
    b.h.runFor(1);
    int closed = 0;
    b.c->ShowInterstitial([&] { ++closed; }, {});
    // The ad closes after 1 s and this run ends at 1.1 s, with the callback already made and no
    // reload yet. The reload is due 5 s after the close, at about 6 s, and the next check is at
    // 6.1 s.
    b.h.runFor(1.1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(b.loads(AdmobFormat::Interstitial, "a"), 1);
    b.h.runFor(5);
    EXPECT_EQ(b.loads(AdmobFormat::Interstitial, "a"), 2);
}

TEST(AdmobMultiController, DestroyedWhileItsAdIsOnScreenItEndsTheShowAsFailedOnce) {
    MultiBoot b;
    b.c->LoadRewardedVideo();
    b.h.runFor(1);
    int earned = 0, closed = 0, failed = 0;
    b.c->ShowVideoAds([&] { ++earned; }, [&] { ++closed; }, [&] { ++failed; });
    b.h.runFor(0.2);
    // The ad has neither paid nor closed at 0.2 s. Destruction has to settle the show by itself,
    // and the 3 s after it would expose any late callback from the ad.
    engine::destroy(*b.object);
    b.h.runFor(3);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(earned + closed, 0);
    EXPECT_EQ(b.sdk.adsOnScreen(), 0);
}

TEST(AdmobMultiController, AReloadDuringAShowKeepsTheAdOnScreenUntilItCloses) {
    MultiBoot b({}, {"a"});
    b.sdk.script(AdmobFormat::Rewarded).showSeconds = 5;
    b.c->LoadRewardedVideo();
    b.h.runFor(1);
    int closed = 0;
    b.c->ShowVideoAds({}, [&] { ++closed; }, {});
    b.h.runFor(0.2);
    // The only unit is the one on screen, so this load must not replace or release the ad being
    // shown. The checks that follow find it still up more than a second later, then closed exactly
    // once.
    b.c->LoadRewardedVideo();  // e.g. a backup load while the ad plays
    b.h.runFor(1);
    EXPECT_EQ(b.sdk.adsOnScreen(), 1);
    b.h.runFor(5);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(b.c->IsVideoRewardAdsReady());
}

// ---- the single-unit controller ----

TEST(AdmobOneController, RetriesAfterTenTwentyFortyThenEveryMinuteWithoutEnd) {
    // This wait takes no base: it doubles from 10 s and stops at 60, where the next step would be
    // 80.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(game::OneAdUnitIdAdmobAdsController::RetryWait(n), std::vector<int>({10, 20, 40, 60, 60, 60})[n - 1])
            << "failure " << n;
    AdmobBoot b;
    auto& c = b.h.engine().createObject("One").addComponent<game::OneAdUnitIdAdmobAdsController>();
    c.SetRewardAdUnitIds({"r"});
    b.sdk.script(AdmobFormat::Rewarded).load = AdmobLoadOutcome::Fail;
    c.LoadRewardedVideo();
    // Each request is the previous one plus its 0.5 s answer and the wait, for example 10.5 + 0.5
    // + 20 = 31. The ninth would come at 374 s, 1 s after this run ends.
    b.h.runFor(373);  // requests at 0, 10.5, 31, 71.5, 132, 192.5, 253 and 313.5 s
    EXPECT_EQ(b.loads(AdmobFormat::Rewarded, "r"), 8);
}

TEST(AdmobOneController, ASuccessWithoutAnAdIsAFailureThatIsRetried) {
    AdmobBoot b;
    auto& c = b.h.engine().createObject("One").addComponent<game::OneAdUnitIdAdmobAdsController>();
    c.SetInterstitialAdUnitIds({"i"});
    // Neither means an answer that carries no ad and no error. Treated as a success, it would
    // leave the controller without an ad and without a retry.
    b.sdk.script(AdmobFormat::Interstitial).loads = {AdmobLoadOutcome::Neither};
    c.LoadInterstitial();
    b.h.runFor(1);
    EXPECT_FALSE(c.IsInterstitialAdsReady());
    EXPECT_EQ(b.tracking("interstitial", "i"), (std::vector<std::string>{"load", "load_failed"}));
    EXPECT_EQ(b.issues("Load_Inter_NoAdUnitId"), 1u);
    // The failure at 0.5 s puts the retry at 10.5 s and its fill at 11 s, inside the 11.6 s run so
    // far. The one scripted answer is used up by then, so the retry is filled.
    b.h.runFor(10.6);
    EXPECT_TRUE(c.IsInterstitialAdsReady());
}

TEST(AdmobOneController, WithoutAUnitEveryLoadIsCountedAndADisplayFailureLeavesItUnloaded) {
    AdmobBoot b;
    auto& c = b.h.engine().createObject("One").addComponent<game::OneAdUnitIdAdmobAdsController>();
    c.SetRewardAdUnitIds({});
    c.LoadRewardedVideo();
    c.LoadRewardedVideo();
    // Unlike the router's missing-controller issue, this one grows with each call.
    EXPECT_EQ(b.issues("Load_Reward_NoAdUnitId"), 2u);
    c.SetInterstitialAdUnitIds({"i"});
    b.sdk.script(AdmobFormat::Interstitial).show = platform::AdmobShowOutcome::DisplayFail;
    c.LoadInterstitial();
    b.h.runFor(1);
    int failed = 0;
    c.ShowInterstitial({}, [&] { ++failed; });
    // A display failure uses up the ad and starts no new load: a second later the unit is not
    // ready and its load count is still 1.
    b.h.runFor(1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(b.issues("Display_Failed_Inter|i"), 1u);
    EXPECT_FALSE(c.IsInterstitialAdsReady());
    EXPECT_EQ(b.loads(AdmobFormat::Interstitial, "i"), 1);
}

// ---- revenue and impressions ----

TEST(AdmobImpression, MicrosBecomeRevenueInSinglePrecisionAndReachFirebaseAdjustAndTheBackend) {
    MultiBoot b({}, {"a"});
    b.sdk.script(AdmobFormat::Rewarded).revenueMicros = 1234567;
    // 1234567 micros are 1.234567 units of currency. The nearest float, widened to double, is
    // 1.2345670461654663, so a calculation done in double throughout would fail here. The
    // analytics value below must carry the same digits as text.
    EXPECT_DOUBLE_EQ(game::AdmobMediationTracking::GetAdmobRevenue({1234567, "USD"}), 1.2345670461654663);
    b.c->LoadRewardedVideo();
    b.h.runFor(1);
    b.c->ShowVideoAds({}, {}, {});
    b.h.runFor(0.2);
    auto impressions = platform::Analytics::get().eventsNamed("ad_impression");
    ASSERT_EQ(impressions.size(), 1u);
    EXPECT_EQ(impressions[0].param("ad_platform"), "Google AdMob");
    EXPECT_EQ(impressions[0].param("ad_format"), "rewarded");
    EXPECT_EQ(impressions[0].param("ad_unit_name"), "Rewarded");
    EXPECT_EQ(impressions[0].param("value"), "1.2345670461654663");
}

// Each impression variant, fed by the stand-in's paid events: one record per service per paid
// impression, under the variant's format name and unit label.
using ImpressionHandler = void (*)(const platform::AdmobAd*, const platform::AdValue&, const std::string&,
                                   const game::TextGetter&, const game::TextGetter&, const game::TextGetter&,
                                   const game::TextGetter&);
// One way of reporting an impression: the handler under test, the format it is fed with, and the
// two names that its records must carry.
struct ImpressionVariant {
    const char* name;
    AdmobFormat format;
    ImpressionHandler handler;
    const char* formatName;
    const char* unitLabel;
    int shows;  // a banner view pays once per show (refresh); a full-screen ad once
};
void PrintTo(const ImpressionVariant& v, std::ostream* os) { *os << v.name; }

class AdmobImpressionVariants : public testing::TestWithParam<ImpressionVariant> {};

TEST_P(AdmobImpressionVariants, ReportOncePerImpressionUnderTheirFormatsName) {
    const auto& v = GetParam();
    AdmobBoot b;
    platform::AdmobAdPtr ad;
    b.sdk.Load(v.format, "unit-v", [&](platform::AdmobAdPtr loaded, const platform::AdError*) { ad = std::move(loaded); });
    b.h.runFor(1);
    ASSERT_TRUE(ad);
    int paid = 0;
    auto* raw = ad.get();
    // The ad stores this callback, so the callback takes a plain pointer, while the local variable
    // keeps the ad alive until all paid events have arrived.
    ad->OnAdPaid.add([&, raw](const platform::AdValue& value) {
        ++paid;
        // The third getter is left empty on purpose of the check: a handler must cope with a text
        // source that was not supplied.
        v.handler(raw, value, "unit-v", [] { return "1_3"; }, [] { return "A"; }, {}, [] { return "2"; });
    });
    // A frame passes after each show, so that the paid event of one show is handled before the
    // next begins.
    for (int i = 0; i < v.shows; ++i) {
        ad->Show();
        b.h.step();
    }
    b.h.runFor(2);
    // The number of paid events is settled first. Without that, a wrong record count below could
    // come from the SDK script as well as from the handler.
    ASSERT_EQ(paid, v.shows);
    EXPECT_EQ(b.sdk.adsOnScreen(), 0);
    auto impressions = platform::Analytics::get().eventsNamed("ad_impression");
    ASSERT_EQ(impressions.size(), static_cast<size_t>(v.shows));
    for (const auto& e : impressions) {
        EXPECT_EQ(e.param("ad_format"), v.formatName);
        EXPECT_EQ(e.param("ad_unit_name"), v.unitLabel);
        EXPECT_EQ(e.param("ad_platform"), "Google AdMob");
    }
    const auto& adjust = platform::Adjust::get().adRevenues();
    ASSERT_EQ(adjust.size(), static_cast<size_t>(v.shows));
    EXPECT_EQ(adjust[0].source, "admob_sdk");
    EXPECT_EQ(adjust[0].unit, v.unitLabel);
    size_t backend = 0;
    // Other events may reach the backend too, so only the impression records are counted.
    for (const auto& e : b.backendEvents())
        if (e.eventName == "ad_impression_log") {
            ++backend;
            EXPECT_EQ(*e.Find("adType"), v.formatName);
        }
    EXPECT_EQ(backend, static_cast<size_t>(v.shows));
}

// The three banner variants share one SDK format and differ only in the handler called, so their
// names must come from the handler and not from the ad.
INSTANTIATE_TEST_SUITE_P(
    Variants, AdmobImpressionVariants,
    testing::Values(
        ImpressionVariant{"Banner", AdmobFormat::Banner, &game::AdmobMediationTracking::LogImpression, "banner", "Banner", 2},
        ImpressionVariant{"CollapsibleBanner", AdmobFormat::Banner,
                          &game::AdmobMediationTracking::LogImpressionCollapsibleBanner, "collapsible_banner",
                          "Collapsible Banner", 2},
        ImpressionVariant{"Banner300x250", AdmobFormat::Banner, &game::AdmobMediationTracking::LogImpressionBanner300x250,
                          "banner300x250", "Banner 300x250", 2},
        ImpressionVariant{"RewardedInterstitial", AdmobFormat::RewardedInterstitial,
                          &game::AdmobMediationTracking::LogImpression, "interstitial_reward", "Interstitial Reward", 1}),
    [](const auto& info) { return std::string(info.param.name); });

struct AdapterCase {
    platform::AdmobAdapterInfo adapter;
    size_t impressions;
    const char* source;
};

// Serves both the failure messages and the generated test names, so each result has to be a plain
// identifier without spaces.
std::string AdapterName(platform::AdmobAdapterInfo adapter) {
    switch (adapter) {
        case platform::AdmobAdapterInfo::Present: return "Present";
        case platform::AdmobAdapterInfo::Missing: return "Missing";
        case platform::AdmobAdapterInfo::Throws: return "Throws";
        case platform::AdmobAdapterInfo::NoResponse: return "NoResponse";
    }
    return "Unknown";
}

void PrintTo(const AdapterCase& c, std::ostream* os) { *os << AdapterName(c.adapter); }

class AdmobAdapter : public testing::TestWithParam<AdapterCase> {};

TEST_P(AdmobAdapter, NoAdapterSendsNothingAndAThrowingOneGivesSourceNa) {
    MultiBoot b({}, {"a"});
    b.h.expectError("Get AdsSourceName Error: the adapter's source name is unavailable");
    // The adapter state is scripted before the load, like the other answers of the SDK.
    b.sdk.script(AdmobFormat::Rewarded).adapter = GetParam().adapter;
    b.c->LoadRewardedVideo();
    b.h.runFor(1);
    b.c->ShowVideoAds({}, {}, {});
    b.h.runFor(0.2);
    auto impressions = platform::Analytics::get().eventsNamed("ad_impression");
    ASSERT_EQ(impressions.size(), GetParam().impressions);
    // The cases that expect no impression have no first element to read, and their source text is
    // not used.
    if (!impressions.empty()) {
        EXPECT_EQ(impressions[0].param("ad_source"), GetParam().source);
    }
    // Index 4 follows load, load_success, show and show_success. If the list is shorter, at()
    // throws and the test fails instead of reading past the end.
    EXPECT_EQ(b.tracking("videoReward", "a").at(4), "revenue_paid");  // the revenue is reported whatever the adapter
}

// A missing adapter and a missing response both suppress the impression, whereas an adapter that
// throws still yields one, with "na" as its source.
INSTANTIATE_TEST_SUITE_P(Adapters, AdmobAdapter,
                         testing::Values(AdapterCase{platform::AdmobAdapterInfo::Present, 1, "AdMob Network"},
                                         AdapterCase{platform::AdmobAdapterInfo::Missing, 0, ""},
                                         AdapterCase{platform::AdmobAdapterInfo::NoResponse, 0, ""},
                                         AdapterCase{platform::AdmobAdapterInfo::Throws, 1, "na"}),
                         [](const auto& info) { return AdapterName(info.param.adapter); });

}  // namespace
