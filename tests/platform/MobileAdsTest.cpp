#include "platform/admob/MobileAds.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "platform/consent/ConsentPlatform.h"
#include "platform/device/DeviceProfile.h"
#include "support/EngineHarness.h"

namespace platform {
namespace {

using testing_support::EngineHarness;

// A null ad alone is ambiguous: the callback may have brought an error, brought neither ad nor
// error, or never have run. The three fields keep these outcomes apart.
struct Loaded {
    AdmobAdPtr ad;
    bool answered = false;
    bool error = false;
};

// Loads under the fixed unit name "unit", which the banner test needs again for its click. It
// returns whatever has arrived after the given seconds and does not insist on an answer, so
// callers check the ad before relying on it.
Loaded load(EngineHarness& h, AdmobFormat format, double seconds = 1) {
    Loaded out;
    MobileAds::get().Load(format, "unit", [&out](AdmobAdPtr ad, const AdError* error) {
        out.answered = true;
        out.ad = std::move(ad);
        out.error = error != nullptr;
    });
    EXPECT_FALSE(out.answered);  // never inside the call
    h.runFor(seconds);
    return out;
}

// The outcome text serves three times: as the word in the profile, as the test's name suffix and
// as the printed value. It must therefore be a word the profile accepts and hold only characters
// GoogleTest allows in a name.
struct LoadCase {
    const char* outcome;
    bool answered, ad, error;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadCase; without it a failing case is printed as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.outcome; }

class MobileAdsLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(MobileAdsLoad, AnswersAsScripted) {
    EngineHarness h;
    std::string error;
    // The outcome is spliced between two raw strings: "fill" gives
    // {"admob":{"rewarded":{"load":"fill"}}}. The profile has to be applied before the load that
    // it scripts.
    ASSERT_TRUE(applyDeviceProfile(h.engine(), std::string(R"({"admob":{"rewarded":{"load":")") + GetParam().outcome + R"("}}})", error)) << error;
    auto got = load(h, AdmobFormat::Rewarded);
    EXPECT_EQ(got.answered, GetParam().answered);
    EXPECT_EQ(got.ad != nullptr, GetParam().ad);
    EXPECT_EQ(got.error, GetParam().error);
}

// "neither" calls back with a null ad and a null error, while "noAnswer" does not call back within
// the second that load() runs. In that last row the false error flag means silence, not success.
INSTANTIATE_TEST_SUITE_P(Outcomes, MobileAdsLoad,
                         testing::Values(LoadCase{"fill", true, true, false}, LoadCase{"fail", true, false, true},
                                         LoadCase{"neither", true, false, false},
                                         LoadCase{"noAnswer", false, false, false}),
                         [](const auto& info) { return std::string(info.param.outcome); });

TEST(MobileAdsStandIn, AnAdCannotBeShownAfterItsShowOrOnceExpired) {
    EngineHarness h;
    auto& sdk = MobileAds::get();
    sdk.script(AdmobFormat::AppOpen).expireSeconds = 10;
    auto first = load(h, AdmobFormat::AppOpen);
    ASSERT_TRUE(first.ad && first.ad->CanShowAd());
    // The ad has had its ten seconds by the end of this run, so it expires without ever having
    // been shown.
    h.runFor(10);
    EXPECT_FALSE(first.ad->CanShowAd());
    auto second = load(h, AdmobFormat::AppOpen);
    // This ad is at most a second old, well inside its ten, so the refusal that follows comes from
    // the show and not from age. No time runs after the call either: the ad counts as on screen as
    // soon as Show returns.
    second.ad->Show();
    EXPECT_FALSE(second.ad->CanShowAd());
    EXPECT_EQ(sdk.adsOnScreen(), 1);
}

TEST(MobileAdsStandIn, AShowReportsOpenedPaidInMicrosEarnedAndClosedInOrder) {
    EngineHarness h;
    auto& sdk = MobileAds::get();
    // script() hands back the stored script by reference, so the two assignments add up instead of
    // the second call starting from a blank one.
    sdk.script(AdmobFormat::Rewarded).revenueMicros = 1234567;
    sdk.script(AdmobFormat::Rewarded).showSeconds = 2;
    auto got = load(h, AdmobFormat::Rewarded);
    std::vector<std::string> seen;
    got.ad->OnAdFullScreenContentOpened.add([&] { seen.push_back("opened"); });
    got.ad->OnAdPaid.add([&](const AdValue& v) { seen.push_back("paid " + std::to_string(v.Value)); });
    got.ad->OnAdFullScreenContentClosed.add([&] { seen.push_back("closed"); });
    got.ad->Show([&](const AdmobReward&) { seen.push_back("earned"); });
    // Show calls no listener itself; the events wait for the engine to run.
    EXPECT_TRUE(seen.empty());
    // Slightly longer than the scripted two seconds, so that the close falls inside the run.
    h.runFor(2.1);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid 1234567", "earned", "closed"}));
    EXPECT_EQ(sdk.adsOnScreen(), 0);
    // The time is set once a full-screen ad has been up. The banner test expects a negative value,
    // which stands for no such ad so far.
    EXPECT_GE(sdk.lastOnScreenRealTime(), 0);
}

TEST(MobileAdsStandIn, ABannerViewPaysOncePerShowStaysClickableAndIsNoFullScreenAd) {
    EngineHarness h;
    std::string error;
    ASSERT_TRUE(applyDeviceProfile(h.engine(), R"({"admob":{"banner":{"revenueMicros":700}}})", error)) << error;
    auto& sdk = MobileAds::get();
    auto got = load(h, AdmobFormat::Banner);
    ASSERT_TRUE(got.ad);
    std::vector<std::string> seen;
    got.ad->OnAdImpressionRecorded.add([&] { seen.push_back("impression"); });
    got.ad->OnAdPaid.add([&](const AdValue& v) { seen.push_back("paid " + std::to_string(v.Value)); });
    got.ad->OnAdClicked.add([&] { seen.push_back("clicked"); });
    got.ad->OnAdFullScreenContentOpened.add([&] { seen.push_back("opened"); });
    got.ad->Show();
    h.runFor(0.1);
    // Unlike a full-screen ad, a banner may be shown again, and each show pays anew: two shows
    // report 700 micros twice, with an impression before each payment.
    got.ad->Show();  // the next refresh
    h.runFor(5);
    // Clicks are addressed by format and unit name, not by ad object, and the listener has heard
    // of it after one more step.
    sdk.click(AdmobFormat::Banner, "unit");
    h.step();
    EXPECT_EQ(seen, (std::vector<std::string>{"impression", "paid 700", "impression", "paid 700", "clicked"}));
    EXPECT_EQ(sdk.adsOnScreen(), 0);
    EXPECT_LT(sdk.lastOnScreenRealTime(), 0);
    // The count stays at five, two events from each of the two shows and one click, so a show
    // after Destroy adds neither an impression nor a payment.
    got.ad->Destroy();
    got.ad->Show();
    h.runFor(0.1);
    EXPECT_EQ(seen.size(), 5u) << "a destroyed banner pays nothing";
}

TEST(MobileAdsStandIn, ARewardedInterstitialPaysItsRewardBeforeItsClose) {
    EngineHarness h;
    auto got = load(h, AdmobFormat::RewardedInterstitial);
    ASSERT_TRUE(got.ad);
    std::vector<std::string> seen;
    got.ad->OnAdFullScreenContentClosed.add([&] { seen.push_back("closed"); });
    got.ad->Show([&](const AdmobReward&) { seen.push_back("earned"); });
    // One step is enough to bring the ad on screen, while its close is still to come; the run
    // below has to cover the whole default show length.
    h.step();
    EXPECT_EQ(MobileAds::get().adsOnScreen(), 1);
    h.runFor(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"earned", "closed"}));
}

TEST(MobileAdsStandIn, AScriptedFailureOrThrowAndAShowOfAnUnreadyAd) {
    EngineHarness h;
    auto& sdk = MobileAds::get();
    // The outcomes are used up in order, one for each Show: the first call throws, the second
    // fails to display.
    sdk.script(AdmobFormat::Interstitial).shows = {AdmobShowOutcome::Throw, AdmobShowOutcome::DisplayFail};
    auto got = load(h, AdmobFormat::Interstitial);
    int failed = 0;
    got.ad->OnAdFullScreenContentFailed.add([&](const AdError&) { ++failed; });
    // The exception leaves the call directly and raises no failed event, which is why the count is
    // 1 and not 2 after the next Show. It also leaves the ad usable for that second attempt.
    EXPECT_THROW(got.ad->Show(), std::runtime_error);
    got.ad->Show();
    h.runFor(0.1);
    EXPECT_EQ(failed, 1);
    got.ad->Show();  // already shown: it cannot be shown again
    h.runFor(0.1);
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(sdk.adsOnScreen(), 0);
}

TEST(MobileAdsStandIn, TheResponseInformationCanLackItsAdapterOrThrowOnItsName) {
    EngineHarness h;
    // Kept as a reference on purpose: the assignments between the loads change the live script,
    // and each one is picked up by the load that follows it.
    auto& script = MobileAds::get().script(AdmobFormat::Rewarded);
    script.adapter = AdmobAdapterInfo::Missing;
    auto missing = load(h, AdmobFormat::Rewarded);
    ASSERT_NE(missing.ad->GetResponseInfo(), nullptr);
    EXPECT_EQ(missing.ad->GetResponseInfo()->GetLoadedAdapterResponseInfo(), nullptr);
    script.adapter = AdmobAdapterInfo::Throws;
    auto throws = load(h, AdmobFormat::Rewarded);
    // The adapter object exists here and only reading its name throws, so code that checks both
    // pointers for null still has to expect an exception.
    EXPECT_THROW((void)throws.ad->GetResponseInfo()->GetLoadedAdapterResponseInfo()->AdSourceName(), std::runtime_error);
    script.adapter = AdmobAdapterInfo::NoResponse;
    EXPECT_EQ(load(h, AdmobFormat::Rewarded).ad->GetResponseInfo(), nullptr);
}

TEST(MobileAdsStandIn, DestroyingAnAdOnScreenEndsItsShowWithoutEvents) {
    EngineHarness h;
    auto got = load(h, AdmobFormat::Interstitial);
    int closed = 0;
    got.ad->OnAdFullScreenContentClosed.add([&] { ++closed; });
    got.ad->Show();
    // No time passes between the show and the destroy. The three seconds afterwards give a pending
    // close the chance to turn up, and none may.
    got.ad->Destroy();
    h.runFor(3);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(MobileAds::get().adsOnScreen(), 0);
}

TEST(MobileAdsStandIn, StartsWithAStatusOrNever) {
    EngineHarness h;
    auto& sdk = MobileAds::get();
    int started = 0;
    // Adds one only if the status lists at least one adapter, so a count of 1 proves both that the
    // callback ran and that the map was filled.
    sdk.Initialize([&](const InitializationStatus& s) { started += s.adapterStatusMap.empty() ? 0 : 1; });
    h.runFor(0.5);
    EXPECT_EQ(started, 1);
    // Applies to the next Initialize, whose callback would raise the count whatever status it got;
    // the unchanged 1 therefore shows that it was not called.
    sdk.initializeAnswers() = false;
    sdk.Initialize([&](const InitializationStatus&) { ++started; });
    h.runFor(5);
    EXPECT_EQ(started, 1);
}

TEST(MobileAdsStandIn, TheEnginePauseHooksDriveTheAppStateAndTheProfileScriptsTheConsentFormToo) {
    EngineHarness h;
    std::string error;
    ASSERT_TRUE(applyDeviceProfile(h.engine(), R"({"admob":{"initDelay":2,"consent":{"show":{"hang":true}}}})", error)) << error;
    auto& sdk = MobileAds::get();
    std::vector<MobileAds::AppState> states;
    sdk.AppStateChanged.add([&](MobileAds::AppState s) { states.push_back(s); });
    // The two states are compared without a step in between, so the pause hooks must notify the
    // listeners within the call.
    h.engine().applicationPause(true);
    h.engine().applicationPause(false);
    EXPECT_EQ(states, (std::vector<MobileAds::AppState>{MobileAds::AppState::Background, MobileAds::AppState::Foreground}));
    EXPECT_DOUBLE_EQ(sdk.initDelay(), 2);
    ConsentPlatform::get().showConsentForm({});
    // With "hang" the form is still up after three seconds instead of closing by itself.
    h.runFor(3);
    EXPECT_TRUE(ConsentPlatform::get().formOnScreen());
    // An unknown word for "show" makes the profile call return false, and the error text must
    // mention the section it came from.
    EXPECT_FALSE(applyDeviceProfile(h.engine(), R"({"admob":{"appOpen":{"show":"sometimes"}}})", error));
    EXPECT_NE(error.find("admob"), std::string::npos);
}

}  // namespace
}  // namespace platform
