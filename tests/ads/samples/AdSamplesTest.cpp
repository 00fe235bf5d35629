/*
 * Runs the sample and test ad components on an engine harness and checks what they leave behind:
 * router lists, log lines, opened links, toasts and the pause mark. Objects and components are
 * created first, then the harness is stepped, and only after that are the components called or
 * read. The first two tests build their own harness, while the in-house ad test takes its harness,
 * mock backend and client from the service fixture.
 */
#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/inhouse/TavriAdManager.h"
#include "ads/samples/PlatformOdds.h"
#include "ads/samples/SampleAdsControllers.h"
#include "ads/samples/TestAdsController.h"
#include "backend/ServiceFixture.h"
#include "backend/timers/TavriTotalTimePlay.h"
#include "engine/GameObject.h"
#include "engine/device/Links.h"
#include "engine/device/Toasts.h"
#include "engine/ui/Text.h"
#include "support/EngineHarness.h"

namespace {

using testing_support::MockBackend;

TEST(AdSamples, AFacadeWithOnlySampleRoutersNeverFindsAReadyAd) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Ads");
    o.createChild("Max").addComponent<game::SampleMAXAdsController>();
    o.createChild("IronSource").addComponent<game::SampleIronSourceAdsController>();
    // The facade sits on the parent of both sample controllers, and after one step its router list
    // holds those two.
    auto& ads = o.addComponent<game::AdsController>();
    h.step();
    EXPECT_EQ(ads.Routers().size(), 2u);
    EXPECT_FALSE(ads.IsRewardVideoAdsReady());
    for (auto* r : ads.Routers()) EXPECT_FALSE(r->IsInterstitialAdsReady());
}

TEST(AdSamples, PlatformOddsLogOpenAndToast) {
    testing_support::EngineHarness h;
    auto& w = h.engine().createObject("Workaround").addComponent<game::WorkaroundAdIOS>();
    h.step();
    w.onInviteLinkGenerated("https://invite/1");
    w.onInviteLinkGeneratedFailure("no network");
    w.onOpenStoreLinkGenerated("https://store/app");
    EXPECT_TRUE(h.log().contains("onInviteLinkGenerated: https://invite/1"));
    EXPECT_TRUE(h.log().contains("onInviteLinkGeneratedFailure: no network"));
    EXPECT_EQ(engine::Links::get().last(), "https://store/app");
    game::AndroidToast::ShowToast("hello");
    EXPECT_EQ(engine::Toasts::get().shown(), (std::vector<std::string>{"hello"}));
}

class TestAdsScene : public backend_test::ServiceFixture {};

TEST_F(TestAdsScene, ARefusedRewardedRequestLeavesThePauseMarkSet) {
    mock.serveInhouseAds("1", 60, false);
    auto& managerObject = h.engine().createObject("CustomAds");
    managerObject.addComponent<game::CustomAdsController>();
    auto& scene = h.engine().createObject("TestAds");
    auto& label = scene.createChild("Time").addComponent<engine::ui::Text>();
    auto& test = scene.addComponent<game::TestAdsController>();
    // The label is created by the test, so the component gets its pointer before the first step
    // runs it.
    test.textTime = &label;
    h.step();
    ASSERT_NE(game::CustomAdsController::Instance(), nullptr);
    // A second persistent manager gives way.
    h.engine().createObject("CustomAds2").addComponent<game::CustomAdsController>();
    h.step();
    h.step();
    EXPECT_EQ(h.engine().find("CustomAds2"), nullptr);

    test.ShowVideoAds();
    client->OnApplicationResume();  // as the close would
    EXPECT_FALSE(backend::TavriTotalTimePlay::GetInstance().IsMarkApplicationPause());
    // This wait is too short for a new request: the next call is logged as a spam click.
    h.runFor(1);
    test.ShowVideoAds();
    EXPECT_TRUE(h.log().contains("Spam click blocked!"));
    // The resume cleared the mark, as checked above, so finding it set here shows that the second
    // call set it again although its request was refused.
    EXPECT_TRUE(backend::TavriTotalTimePlay::GetInstance().IsMarkApplicationPause());
    EXPECT_FALSE(h.log().contains("Video Ad closed"));
    EXPECT_EQ(label.text(), std::to_string(client->GetTotalTimePlay()));
}

}  // namespace
