/*
 * Checks how the ad manager throttles requests and picks between the out-house routers below its
 * object and the in-house controller. An accepted request is announced through AdsEvents and leads
 * to a question to the ads service, whose answer "1" prefers the routers and "0" the in-house
 * side. Fake routers stand in for the ad SDKs and count their shows, while the in-house side is
 * the real controller on the mock server. The last test covers the event hub alone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "InhouseFixture.h"
#include "ads/inhouse/AdsEvents.h"
#include "ads/inhouse/TavriAdManager.h"
#include "ads/inhouse/TavriVideoAds.h"

using namespace inhouse_test;
using testing_support::MockBackend;

namespace {

// Completes a show within the call: first the reward, then the close. With throws set it fails
// before counting, so shows holds finished shows only, and its own fail callback is never used.
class FakeRouter : public engine::Component, public game::IAdsInterface {
public:
    bool ready = false, throws = false;
    int shows = 0;
    void LoadRewardedVideo() override {}
    bool IsVideoRewardAdsReady() override { return ready; }
    void ShowVideoAds(game::AdCallback reward, game::AdCallback closed, game::AdCallback) override {
        if (throws) throw std::runtime_error("sdk crash");
        ++shows;
        if (reward) reward();
        if (closed) closed();
    }
    bool IsInterstitialAdsReady() override { return ready; }
    void LoadInterstitial() override {}
    void ShowInterstitial(game::AdCallback closed, game::AdCallback) override {
        if (throws) throw std::runtime_error("sdk crash");
        ++shows;
        if (closed) closed();
    }
};

// Tallies the callbacks of the requests in a test; completed belongs to the first callback of
// ShowInterstitial.
struct Calls {
    int rewards = 0, closes = 0, fails = 0, throttles = 0, completed = 0;
};

class AdManager : public InhouseFixture {
protected:
    // Filled by make(); inhouse stays null when the in-house side is not linked.
    engine::GameObject* root = nullptr;
    FakeRouter* first = nullptr;
    FakeRouter* second = nullptr;
    game::AdInhouseController* inhouse = nullptr;

    // The manager with two out-house routers under it and, when asked, the in-house ads linked.
    game::TavriAdManager& make(bool linkInhouse) {
        root = &h.engine().createObject("Ads");
        // The root is inactive while it is put together, so the manager does not start before both
        // routers exist and the in-house link is set. Activating it earlier would let it start
        // with an incomplete setup.
        root->setActive(false);
        if (linkInhouse) inhouse = &makeController();
        // The order of creation matters: the test with a throwing router expects First to be tried
        // before Second.
        first = &root->createChild("First").addComponent<FakeRouter>();
        second = &root->createChild("Second").addComponent<FakeRouter>();
        auto& m = root->addComponent<game::TavriAdManager>();
        if (linkInhouse) m.adInhouseController = inhouse;
        root->setActive(true);
        h.step();
        return m;
    }
    void video(game::TavriAdManager& m, Calls& c) {
        m.ShowVideoAds([&] { ++c.rewards; }, [&] { ++c.closes; }, [&] { ++c.fails; }, [&] { ++c.throttles; });
    }
    bool sourceAsked(size_t n = 1) { return waitFor([&] { return mock.count(MockBackend::kAdsSourcePath) >= n; }); }
};

}  // namespace

TEST_F(AdManager, ASecondRewardedRequestWithinTwoSecondsIsBlocked) {
    mock.serveInhouseAds("1", 60, false);
    auto& m = make(false);
    first->ready = true;
    int raised = 0;
    // Raised for accepted requests only, so this counter separates them from the throttled ones.
    engine::Connection listener = game::AdsEvents::AddVideoAdRequested([&](auto, auto, auto) { ++raised; });
    Calls c;
    video(m, c);
    h.runFor(1.5);
    video(m, c);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(c.throttles, 1);
    EXPECT_TRUE(h.log().contains("Spam click blocked! Vui lòng đợi 2 giây để thao tác tiếp. [Video reward]"));
    // This is 2.05 s after the accepted request but only 0.55 s after the blocked one, so a
    // blocked request does not restart the interval.
    h.runFor(0.55);
    video(m, c);
    EXPECT_EQ(raised, 2);
    m.ShowInterstitial({}, {}, {}, [&] { ++c.throttles; });
    EXPECT_EQ(c.throttles, 1) << "the interstitial clock is its own";
    listener.disconnect();
    EXPECT_TRUE(m.CanShowAds("anything"));
}

TEST_F(AdManager, ARequestAWholeIntervalAfterTheLastPassesWhateverTheFramesAddUpTo) {
    mock.serveInhouseAds("1", 60, false);
    auto& m = make(false);
    first->ready = true;
    int raised = 0;
    engine::Connection listener = game::AdsEvents::AddVideoAdRequested([&](auto, auto, auto) { ++raised; });
    constexpr int kFramesPerInterval = 120;  // 2 s of 1/60 s frames
    Calls c;
    // The offsets start each round at a different sum of frame times, so rounding in the clock
    // cannot make a full interval look short.
    for (int offset : {0, 7, 13, 29, 41}) {
        SCOPED_TRACE(offset);
        h.runFor((kFramesPerInterval + offset) * h.kFrame);
        const int before = raised;
        video(m, c);
        const int accepted = raised;
        ASSERT_EQ(accepted, before + 1);
        // After 119 frames the request is still blocked; one more frame makes 120, exactly 2 s,
        // and it passes.
        for (int frame = 0; frame < kFramesPerInterval - 1; ++frame) h.step();
        video(m, c);
        EXPECT_EQ(raised, accepted) << "one frame short of 2 s";
        h.step();
        video(m, c);
        EXPECT_EQ(raised, accepted + 1) << "2 s after the last accepted request";
    }
    // One blocked request in each of the five rounds.
    EXPECT_EQ(c.throttles, 5);
    listener.disconnect();
}

TEST_F(AdManager, OutHouseFirstFallsBackInHouseAndWithNothingReadyAsksForAnInHouseLoad) {
    mock.serveInhouseAds("1", 60, false);
    auto& m = make(true);
    Calls c;
    video(m, c);
    ASSERT_TRUE(sourceAsked());
    EXPECT_EQ(mock.requests(MockBackend::kAdsSourcePath).at(0).target, "/api/ads/getAdSource?type=6");
    ASSERT_TRUE(waitFor([&] { return mock.count(MockBackend::kAdsLoadPath) >= 1; }));
    EXPECT_EQ(mock.requests(MockBackend::kAdsLoadPath).at(0).target, "/api/ads/load?type=6");
    // The request only starts a load, and the caller hears nothing, neither a reward nor a
    // failure.
    EXPECT_EQ(c.rewards + c.closes + c.fails, 0) << "no callback when neither side can show";
    ASSERT_TRUE(waitReady(*inhouse, Type::VideoAdPortrait));

    // Out-house preferred: the ready router shows even though in-house media exist.
    h.runFor(2);
    // Only the second router is ready, so the first has to be skipped.
    second->ready = true;
    video(m, c);
    ASSERT_TRUE(h.pumpUntil([&] { return second->shows == 1; }, 5));
    EXPECT_EQ(c.rewards, 1);
    EXPECT_EQ(h.engine().findObjectOfType<game::TavriVideoAds>(), nullptr);

    // In-house picked by the service.
    mock.answer("GET", MockBackend::kAdsSourcePath, MockBackend::text(200, "0"));
    h.runFor(2);
    video(m, c);
    ASSERT_TRUE(h.pumpUntil([&] { return h.engine().findObjectOfType<game::TavriVideoAds>() != nullptr; }, 5));
    // The second router is still ready but was not used again, so the service's choice was
    // followed.
    EXPECT_EQ(second->shows, 1);
}

TEST_F(AdManager, AnUnreachableAdsServiceSendsEveryRequestOutHouse) {
    h.expectError("Failed to TavriSerializer Deserialize N7backend12ErrorMessageE error: not a JSON object");
    h.expectError("HTTP/1.1 500");
    mock.serveInhouseAds("0", 60, true);
    auto& m = make(true);
    ASSERT_TRUE(waitReady(*inhouse, Type::AdFullPortrait));
    // The body alone would choose the in-house side, which has an image ready; the status 500 is
    // what sends the request to the routers.
    mock.answer("GET", MockBackend::kAdsSourcePath, MockBackend::text(500, "0"));
    first->ready = true;
    Calls c;
    m.ShowInterstitial([&] { ++c.completed; }, [&] { ++c.closes; }, [&] { ++c.fails; }, {});
    ASSERT_TRUE(h.pumpUntil([&] { return first->shows == 1; }, 5));
    EXPECT_EQ(c.completed, 1);
    EXPECT_EQ(c.closes, 1);
}

TEST_F(AdManager, ALandscapeScreenAsksTheLandscapeTypes) {
    mock.serveInhouseAds("1", 60, false);
    landscape();
    auto& m = make(false);
    Calls c;
    video(m, c);
    // Can follow in the same frame, since the two kinds of ad are throttled separately.
    m.ShowInterstitial({}, {}, {}, {});
    ASSERT_TRUE(sourceAsked(2));
    std::vector<std::string> targets;
    for (auto& r : mock.requests(MockBackend::kAdsSourcePath)) targets.push_back(r.target);
    // The two questions may arrive in either order, so the targets are sorted before the
    // comparison.
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<std::string>{"/api/ads/getAdSource?type=5", "/api/ads/getAdSource?type=7"}));
    portrait();
}

TEST_F(AdManager, ARouterWhoseShowThrowsIsCountedAndTheNextReadyOneShows) {
    mock.serveInhouseAds("1", 60, false);
    auto& m = make(false);
    first->ready = first->throws = true;
    second->ready = true;
    Calls c;
    video(m, c);
    ASSERT_TRUE(h.pumpUntil([&] { return second->shows == 1; }, 5));
    // The exception counts as one failure, yet the same request goes on to the second router and
    // earns its reward.
    EXPECT_EQ(c.fails, 1);
    EXPECT_EQ(c.rewards, 1);
    EXPECT_TRUE(h.log().contains("ShowVideoAds Exception: sdk crash"));
    ASSERT_NE(m.Presenter(), nullptr);
    // The router that threw stays in the list.
    EXPECT_EQ(m.Presenter()->Routers().size(), 2u);
}

TEST_F(AdManager, TheReadinessAsksTheInHouseSideFirst) {
    mock.serveInhouseAds("1", 60, true);
    auto& m = make(true);
    // Nothing has loaded yet and no router is ready, so both sides say no.
    EXPECT_FALSE(m.IsRewardVideoAdsReady());
    ASSERT_TRUE(waitReady(*inhouse, Type::VideoAdPortrait));
    EXPECT_TRUE(m.IsRewardVideoAdsReady());
    EXPECT_FALSE(m.Presenter()->IsVideoRewardAdsReady()) << "the in-house component is no out-house router";
}

TEST(AdsEventsHub, AListenerRemovedDuringARaiseIsNotCalledAfterwards) {
    testing_support::EngineHarness h;
    std::vector<std::string> heard;
    // Declared before the first listener, whose lambda captures it by reference, and assigned once
    // the second listener is added.
    engine::Connection second;
    auto first = game::AdsEvents::AddAdClosed([&](backend::TavriAdsType) {
        heard.push_back("first");
        second.disconnect();
    });
    second = game::AdsEvents::AddAdClosed([&](backend::TavriAdsType) { heard.push_back("second"); });
    game::AdsEvents::RaiseAdClosed(backend::TavriAdsType::VideoAdPortrait);
    // Listeners run in the order they were added, so the first removes the second before its turn
    // within the same raise.
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
    first.disconnect();
    game::AdsEvents::RaiseAdClosed(backend::TavriAdsType::VideoAdPortrait);
    EXPECT_EQ(heard, std::vector<std::string>{"first"});
}
