/*
 * Follows in-house ads from the settings request through downloaded files and the stored list to
 * the views and callbacks of a show. Most tests script the mock server, create a controller, wait
 * until a slot has data, then act on the controller or on the view that a show creates. What they
 * check is found in the server's recorded requests, the files in folder(), the prefs entry under
 * keyData, the log and the opened links. The two InhouseMediaCheck tests call its functions
 * directly and need neither server nor controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "InhouseFixture.h"
#include "ads/inhouse/InhouseMediaCheck.h"
#include "ads/inhouse/TavriAdsEventController.h"
#include "ads/inhouse/TavriAdsIcon.h"
#include "ads/inhouse/TavriInterstitialAds.h"
#include "ads/inhouse/TavriVideoAds.h"
#include "engine/device/Links.h"
#include "engine/device/Network.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"

using namespace inhouse_test;
using testing_support::InhouseMedia;
using testing_support::MockBackend;

namespace {

class InhouseAds : public InhouseFixture {};

// Lists the type parameter of the recorded load requests in the order the mock holds them. The
// result of find is used directly, so a load request has to carry that parameter.
std::vector<std::string> loadTypes(const MockBackend& mock) {
    std::vector<std::string> out;
    for (const auto& r : mock.requests(MockBackend::kAdsLoadPath)) out.push_back(r.params.find("type")->second);
    return out;
}

// One download that has to be turned down: type is the slot number that is cast to Type, while
// body and contentType are served exactly as given, even where they contradict each other.
struct RefusedCase {
    std::string what;
    int type;
    std::string body;
    std::string contentType;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// RefusedCase. Without it a failure would print the raw bytes of the struct instead of the label.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.what; }

class RefusedDownloads : public InhouseFixture, public ::testing::WithParamInterface<RefusedCase> {};

}  // namespace

TEST_F(InhouseAds, SettingsFetchTheFirstAdsWhoseMediaStayCachedAcrossRestarts) {
    mock.serveInhouseAds();
    auto* c = &makeController();
    ASSERT_TRUE(waitReady(*c, Type::VideoAdPortrait));
    ASSERT_TRUE(waitReady(*c, Type::Icon));
    ASSERT_TRUE(waitReady(*c, Type::AdFullPortrait));
    EXPECT_EQ(mock.count(MockBackend::kAdsConfigPath), 1u);
    auto types = loadTypes(mock);
    // The loads of the three slots may arrive in any order, so the list is sorted before it is
    // compared.
    std::sort(types.begin(), types.end());
    EXPECT_EQ(types, (std::vector<std::string>{"1", "4", "6"}));
    EXPECT_EQ(mock.requests(MockBackend::kAdsLoadPath).at(0).header("Authorization"), "Bearer token-1");
    EXPECT_EQ(filesIn(folder()), 3u);
    auto stored = nlohmann::json::parse(engine::Prefs::get().getString(game::AdInhouseController::keyData));
    EXPECT_EQ(stored["videoPortrait"]["id"], "camp-6");
    EXPECT_EQ(stored["videoPortrait"]["fileName"], "promo-6.mp4");
    EXPECT_TRUE(c->IsVideoRewardAdsReady());
    EXPECT_FALSE(c->IsBannerAdsReady());

    // A new run reads the list and its files; a new campaign of a cached item downloads nothing.
    destroy(*c);
    // Taken before the second controller exists, so any further download of this medium would show
    // up as a difference below.
    const size_t downloads = mock.count("/media/6");
    c = &makeController();
    // Checked without waiting: makeController() runs a single frame, so the data must come from
    // prefs and disk.
    EXPECT_TRUE(ready(*c, Type::VideoAdPortrait)) << "from the stored list";
    c->GetPresenter().LoadAds(Type::VideoAdPortrait);
    ASSERT_TRUE(waitReady(*c, Type::VideoAdPortrait));
    EXPECT_EQ(mock.count("/media/6"), downloads);
    // Nothing but the reachability changes between this line and the check, so readiness depends
    // on the network as well as on a filled slot.
    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(c->IsVideoRewardAdsReady());
    engine::Network::get().setReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(InhouseAds, AHostileFileNameNeverChoosesWhereTheMediumIsWritten) {
    mock.serveInhouseAds("0", 60, false);
    // The names climb out of the folder, give an absolute path, name a subfolder, and consist of
    // the parent step alone.
    for (const std::string name : {"../../escape.png", "/tmp/abs.png", "sub/dir.png", ".."}) {
        SCOPED_TRACE(name);
        campaign(1, "/media/1", name);
        auto& c = makeController();
        c.GetPresenter().LoadAds(Type::Icon);
        ASSERT_TRUE(waitReady(c, Type::Icon));
        auto ad = *c.GetAdsData(Type::Icon);
        // The file lands directly in the cache folder, while the server's name survives unchanged
        // as plain data in fileName.
        EXPECT_EQ(std::filesystem::path(ad.filePath).parent_path(), folder());
        EXPECT_EQ(ad.fileName, name);
        destroy(c);
    }
    // No round deletes its file, so four names leave four files, and none overwrote another.
    EXPECT_EQ(filesIn(folder()), 4u);
    // Walks the whole data directory: outside the cache folder, prefs.json is the one regular file
    // allowed.
    for (auto& e : std::filesystem::recursive_directory_iterator(h.dataDir().path()))
        if (e.is_regular_file()) {
            EXPECT_TRUE(e.path().parent_path() == folder() || e.path().filename() == "prefs.json") << e.path();
        }
    EXPECT_FALSE(std::filesystem::exists(h.dataDir().path() / "escape.png"));
    // From folder(), which is adinhouse inside the data directory, "../../escape.png" would end up
    // beside the data directory, so that place is checked too.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir().path().parent_path() / "escape.png"));
    EXPECT_FALSE(std::filesystem::exists(folder() / "sub"));
}

TEST_P(RefusedDownloads, AreNeitherKeptNorUsed) {
    mock.serveInhouseAds("0", 60, false);
    campaign(GetParam().type, "/media/x", "x.bin");
    media("/media/x", GetParam().body, GetParam().contentType);
    auto& c = makeController();
    c.GetPresenter().LoadAds(static_cast<Type>(GetParam().type));
    // A refusal can be logged in two ways, as a rejected download or as a body over the size
    // limit, and either one ends the wait.
    ASSERT_TRUE(h.pumpUntil([&] { return h.log().contains("[AdInhouse] Download of ") || h.log().contains("larger than"); }, 10));
    // Gives a file or list entry that was kept by mistake time to appear before its absence is
    // checked.
    h.runFor(0.2);
    EXPECT_FALSE(ready(c, static_cast<Type>(GetParam().type)));
    EXPECT_EQ(filesIn(folder()), 0u);
    EXPECT_EQ(engine::Prefs::get().getString(game::AdInhouseController::keyData), "");
}

// The cases cover a label that contradicts the slot, a medium of the wrong kind, a body that
// contradicts its label, too many bytes, and none. The oversized image is a PNG followed by
// kMaxImageBytes of filler, so it exceeds the limit by the PNG's own length whatever value the
// constant has.
INSTANTIATE_TEST_SUITE_P(
    Media, RefusedDownloads,
    ::testing::Values(RefusedCase{"an image served as a web page", 4, InhouseMedia::png(8, 8), "text/html"},
                      RefusedCase{"a video in an image slot", 4, InhouseMedia::mp4(5), "video/mp4"},
                      RefusedCase{"a page labelled as a video", 6, "<html>hello</html>", "video/mp4"},
                      RefusedCase{"an image larger than the image limit", 1, InhouseMedia::png(8, 8) + std::string(game::InhouseMediaCheck::kMaxImageBytes, 'x'),
                                  "image/png"},
                      RefusedCase{"an empty answer", 6, "", "video/mp4"}));

TEST(InhouseMediaCheck, APartialAnswerIsRefused) {
    engine::WebResponse r;
    r.status = 200;
    r.body = InhouseMedia::png(4, 4);
    // Content-Length claims ten bytes more than the body holds, as after a transfer that broke
    // off.
    r.headers = {{"Content-Type", "image/png"}, {"Content-Length", std::to_string(r.body.size() + 10)}};
    EXPECT_NE(game::InhouseMediaCheck::Refusal(1, r).find("incomplete"), std::string::npos);
    // Index 1 is the Content-Length entry of the list above, so the order of the headers matters
    // here.
    r.headers[1].second = std::to_string(r.body.size());
    EXPECT_EQ(game::InhouseMediaCheck::Refusal(1, r), "");
    // Status 206 passes when the stated length matches the body, while the same response with 404
    // is refused.
    r.status = 206;
    EXPECT_EQ(game::InhouseMediaCheck::Refusal(1, r), "");
    r.status = 404;
    EXPECT_NE(game::InhouseMediaCheck::Refusal(1, r), "");
}

TEST(InhouseMediaCheck, InstallLinksOpenOnlyForStoreAndSecureWebSchemes) {
    // The last entry shows that the scheme is compared without regard to case.
    for (const char* ok : {"market://details?id=a", "https://play.example.com/a", "itms-apps://apps/id1", "HTTPS://x"})
        EXPECT_TRUE(game::InhouseMediaCheck::IsOpenableInstallLink(ok)) << ok;
    for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "http://x", "intent://x", "", "market:", "https://a b", "tel:123"})
        EXPECT_FALSE(game::InhouseMediaCheck::IsOpenableInstallLink(bad)) << bad;
}


namespace {
// Counts how often each callback of a show ran. The lambdas hold it by reference, so it must
// outlive the view that may still call them.
struct Shown {
    int rewards = 0, closes = 0, fails = 0;
};
}  // namespace

TEST_F(InhouseAds, ARewardedVideoPaysOnceItsCountdownRanWhateverItsLengthEvenWhilePaused) {
    // One length lies above the 15 s countdown and one below it, which shows that the reward
    // follows the countdown and not the end of the video.
    for (double videoSeconds : {20.0, 8.0}) {
        SCOPED_TRACE(videoSeconds);
        std::filesystem::remove_all(folder());  // a fresh install
        engine::Prefs::get().deleteKey(game::AdInhouseController::keyData);
        mock.serveInhouseAds("0", 60, true, videoSeconds);
        auto& c = makeController();
        ASSERT_TRUE(waitReady(c, Type::VideoAdPortrait));
        // Forgets the requests made while loading, so the counts below start with the show.
        mock.server().clearRequests();
        Shown shown;
        // Game time stands still for the whole show, so the countdown has to run on unscaled time.
        // The scale is set back to 1 at the end of the round.
        engine::Time::setTimeScale(0);
        c.ShowVideoAds([&] { ++shown.rewards; }, [&] { ++shown.closes; }, [&] { ++shown.fails; });
        auto* view = h.engine().findObjectOfType<game::TavriVideoAds>();
        ASSERT_NE(view, nullptr);
        h.step();
        EXPECT_EQ(view->videoPlayer->duration(), videoSeconds);
        EXPECT_FALSE(view->closeBtn->gameObject().activeSelf());
        view->OnClickClose();  // not yet possible
        // Stops half a second before the countdown ends; the next run of one second carries it
        // half a second past, from about 14.5 s to 15.5 s.
        h.runFor(game::TavriVideoAds::kWaitTime - 0.5);
        EXPECT_EQ(shown.rewards, 0);
        EXPECT_EQ(shown.closes, 0);
        h.runFor(1.0);
        EXPECT_EQ(shown.rewards, 1) << "paid before the close";
        EXPECT_TRUE(view->closeBtn->gameObject().activeSelf());
        // The install button opens the link but leaves the view open, so the close button can
        // still be pressed afterwards.
        view->installBtn->click();
        h.step();
        EXPECT_EQ(engine::Links::get().last(), "market://details?id=com.example.promoted");
        view->closeBtn->click();
        h.step();
        EXPECT_EQ(shown.closes, 1);
        EXPECT_EQ(shown.rewards, 1);
        EXPECT_EQ(h.engine().findObjectOfType<game::TavriVideoAds>(), nullptr);
        ASSERT_TRUE(waitFor([&] { return mock.count(MockBackend::kAdsInteractPath) >= 2; }));
        // The show and the click go out as separate requests, which may arrive in either order.
        std::vector<std::string> bodies;
        for (auto& r : mock.requests(MockBackend::kAdsInteractPath)) bodies.push_back(r.body);
        std::sort(bodies.begin(), bodies.end());
        EXPECT_EQ(bodies, (std::vector<std::string>{R"({"campId":"camp-6","act":1,"type":6})", R"({"campId":"camp-6","act":2,"type":6})"}));
        EXPECT_TRUE(waitFor([&] { return mock.count(MockBackend::kAdsLoadPath) >= 1; })) << "the next video is fetched";
        engine::Time::setTimeScale(1);
        destroy(c);
    }
}

// A long video: a close pressed before its countdown ran is refused and nothing is paid; the close
// pressed the moment it shows, at 15 s, ends the video with the reward paid once.
TEST_F(InhouseAds, AVideoClosedAtFifteenSecondsPaysOnceAndBeforeThatPaysNothing) {
    mock.serveInhouseAds("0", 60, true, 40);
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::VideoAdPortrait));
    Shown shown;
    c.ShowVideoAds([&] { ++shown.rewards; }, [&] { ++shown.closes; }, [&] { ++shown.fails; });
    auto* view = h.engine().findObjectOfType<game::TavriVideoAds>();
    ASSERT_NE(view, nullptr);
    // A weak handle is needed because the close destroys the view: it turns false then, where the
    // raw pointer would dangle.
    engine::Weak<game::TavriVideoAds> open(view);
    const double shownAt = engine::Time::realTime();
    // Both times count from the start of the show, so the second round waits only the remaining
    // 9.5 s.
    for (double early : {5.0, 14.5}) {
        SCOPED_TRACE(early);
        ASSERT_TRUE(h.runUntil([&] { return engine::Time::realTime() - shownAt >= early; }, 20));
        open->OnClickClose();
        h.step();
        ASSERT_TRUE(open) << "the close is refused";
        EXPECT_EQ(shown.rewards, 0);
        EXPECT_EQ(shown.closes, 0);
    }
    ASSERT_TRUE(h.runUntil([&] { return open->CountdownOver(); }, 5));
    // Time advances in whole frames, so the end may be noticed slightly late; two frames are
    // allowed for that.
    EXPECT_NEAR(engine::Time::realTime() - shownAt, game::TavriVideoAds::kWaitTime, 2 * h.kFrame);
    EXPECT_TRUE(open->videoPlayer->isPlaying()) << "the video has 25 s to go";
    EXPECT_EQ(shown.rewards, 1);
    open->closeBtn->click();
    h.step();
    EXPECT_FALSE(open);
    EXPECT_EQ(shown.rewards, 1);
    EXPECT_EQ(shown.closes, 1);
    // The 40 s video would have ended within these 30 s, and that moment must not pay a second
    // time.
    h.runFor(30);
    EXPECT_EQ(shown.rewards, 1);
}

TEST_F(InhouseAds, AVideoTakenOffScreenBeforeItsCountdownRanPaysNothing) {
    mock.serveInhouseAds("0", 60, true, 40);
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::VideoAdPortrait));
    Shown shown;
    c.ShowVideoAds([&] { ++shown.rewards; }, [&] { ++shown.closes; }, [&] { ++shown.fails; });
    auto* view = h.engine().findObjectOfType<game::TavriVideoAds>();
    ASSERT_NE(view, nullptr);
    h.runFor(10);
    // Removes the view at 10 s without its close button. The following 30 s go past the 15 s mark,
    // where a countdown that was still running would pay.
    engine::destroy(view->gameObject());
    h.runFor(30);
    EXPECT_EQ(shown.rewards, 0);
}

TEST_F(InhouseAds, AnInterstitialShowsItsImageAndClosesAfterFiveSeconds) {
    mock.serveInhouseAds("0", 60, true);
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::AdFullPortrait));
    Shown shown;
    int closedEvents = 0, clicks = 0;
    // The controller's events are counted apart from the callbacks of the show, since one close
    // has to reach both.
    c.OnAdCloseEvent.add([&](const backend::TavriAdsData&) { ++closedEvents; });
    c.OnAdClickEvent.add([&](const backend::TavriAdsData&) { ++clicks; });
    c.ShowInterstitial([&] { ++shown.closes; }, [&] { ++shown.fails; });
    auto* view = h.engine().findObjectOfType<game::TavriInterstitialAds>();
    ASSERT_NE(view, nullptr);
    h.step();
    ASSERT_TRUE(view->texture);
    EXPECT_EQ(view->texture->width, 64);
    // Checks at about 4.5 s and 5.5 s, on either side of the five-second countdown.
    h.runFor(4.5);
    EXPECT_FALSE(view->CountdownOver());
    h.runFor(1);
    EXPECT_TRUE(view->CountdownOver());
    view->installBtn->click();
    view->closeBtn->click();
    h.step();
    EXPECT_EQ(shown.closes, 1);
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::Links::get().opened().size(), 1u);
}

TEST_F(InhouseAds, AnInstallLinkOfAnotherSchemeIsReportedButNotOpened) {
    mock.serveInhouseAds("0", 60, false);
    campaign(4, "/media/4", "a.png", "javascript:alert(1)");
    auto& c = makeController();
    c.GetPresenter().LoadAds(Type::AdFullPortrait);
    ASSERT_TRUE(waitReady(c, Type::AdFullPortrait));
    int clicks = 0;
    c.OnAdClickEvent.add([&](const backend::TavriAdsData&) { ++clicks; });
    // Called directly, without a view: the click event is raised even though the link's scheme
    // keeps it from being opened.
    c.OnClickAd(*c.GetAdsData(Type::AdFullPortrait));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine::Links::get().opened().empty());
    EXPECT_TRUE(h.log().contains("Install link not opened"));
}

TEST_F(InhouseAds, ALandscapeScreenAsksTheLandscapeSlotAndAMissingAdFailsTheShow) {
    mock.serveInhouseAds("0", 60, true);
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::VideoAdPortrait));
    // The portrait video stays loaded, yet readiness turns false, because the slot is chosen from
    // the screen size at the time of the question.
    landscape();
    EXPECT_FALSE(c.IsVideoRewardAdsReady());
    int loadFails = 0;
    std::string failure;
    c.OnAdLoadFailEvent.add([&](const std::exception& e) { ++loadFails; failure = e.what(); });
    Shown shown;
    c.ShowVideoAds([&] { ++shown.rewards; }, [&] { ++shown.closes; }, [&] { ++shown.fails; });
    // No frame runs between the show and this check, so the failure must be reported inside the
    // call itself.
    EXPECT_EQ(shown.fails, 1);
    EXPECT_EQ(loadFails, 1);
    EXPECT_EQ(failure, "Load Ad VideoAdLandscape failed");
    c.LoadRewardedVideo();
    ASSERT_TRUE(waitReady(c, Type::VideoAdLandscape));
    EXPECT_EQ(loadTypes(mock).back(), "7");
    portrait();
}

TEST_F(InhouseAds, AFullCacheIsEmptiedByTheNextSettings) {
    std::filesystem::create_directories(folder());
    // The files are written before the controller exists, so it meets a full folder when its
    // settings arrive.
    for (int i = 0; i < 60; ++i) std::ofstream(folder() / ("old-" + std::to_string(i))) << "x";
    mock.serveInhouseAds("0", 60, false);
    auto& c = makeController();
    ASSERT_TRUE(h.pumpUntil([&] { return filesIn(folder()) == 0; }, 10));
    (void)c;
}

TEST_F(InhouseAds, AStoredListThatDoesNotParseIsReportedOnceAndReplaced) {
    // Has to be stored before the controller is created, because the list is read when it starts.
    engine::Prefs::get().setString(game::AdInhouseController::keyData, "{not json");
    mock.serveInhouseAds("0", 60, true);
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::Icon));
    EXPECT_EQ(h.log().count("Error loading InHouse Ad data: "), 1u);
    EXPECT_TRUE(nlohmann::json::accept(engine::Prefs::get().getString(game::AdInhouseController::keyData)));
}

TEST_F(InhouseAds, TheIconShowsItsAdAfterItsDelayAndTheSlotIsFetchedAgain) {
    mock.serveInhouseAds("0", 60, true);
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::Icon));
    h.engine().createObject("Debug").addComponent<game::TavriAdsEventController>();
    auto& iconObject = h.engine().createObject("Icon");
    auto& background = iconObject.createChild("Background");
    auto& icon = iconObject.addComponent<game::TavriAdsIcon>();
    icon.iconBackground = &background;
    // Drops the first loads, so the one request of type 1 found below is the fetch that follows
    // the showing.
    mock.server().clearRequests();
    // The background is still hidden at 9.5 s and visible at 10.5 s, so the delay ends between
    // these two points.
    h.runFor(9.5);
    EXPECT_FALSE(background.activeSelf());
    h.runFor(1);
    ASSERT_TRUE(icon.texture);
    EXPECT_TRUE(background.activeSelf());
    EXPECT_TRUE(h.log().contains("Opened Ad: {\"id\":\"camp-1\",\"type\":1"));
    ASSERT_TRUE(waitFor([&] { return mock.count(MockBackend::kAdsLoadPath) >= 1; }));
    EXPECT_EQ(loadTypes(mock), (std::vector<std::string>{"1"}));
    icon.OnClickAds();
    EXPECT_EQ(engine::Links::get().opened().size(), 1u);
    EXPECT_TRUE(h.log().contains("Click Ad: "));
}
