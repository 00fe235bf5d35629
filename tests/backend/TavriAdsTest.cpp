/*
 * Checks the ads calls against a scripted HTTP backend, and the store that keeps one item per ad
 * slot against a temporary folder. The calls answer through callbacks, so the two fixture helpers
 * make a request, wait until the callback has written its result and hand it back as an optional.
 * A scripted answer has to be in place before the call that should meet it, and the recorded
 * requests are read afterwards. The store tests need no client: they take the screen size from the
 * engine device and use real files for the existence checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ServiceFixture.h"
#include "backend/ads/TavriAds.h"
#include "backend/ads/TavriAdsStore.h"
#include "engine/device/Device.h"
#include "support/TempDir.h"

using namespace backend;
using namespace backend_test;
using testing_support::MockBackend;

namespace {

class InhouseBackend : public ServiceFixture {
protected:
    // Turns the callback into a return value. An empty optional means that no callback came while
    // waiting, so a caller has to test it before reading the settings.
    std::optional<TavriAds::AdsConfig> config() {
        std::optional<TavriAds::AdsConfig> got;
        TavriAds::GetConfig([&](const TavriAds::AdsConfig& c) { got = c; });
        waitFor([&] { return got.has_value(); });
        return got;
    }
    // Waits like config(). Callers compare the result directly with an AdSourceType; an empty
    // optional equals no enumerator, so a callback that did not come fails the comparison as well.
    std::optional<AdSourceType> source(TavriAdsType type) {
        std::optional<AdSourceType> got;
        TavriAds::GetAdSource(type, [&](AdSourceType s) { got = s; });
        waitFor([&] { return got.has_value(); });
        return got;
    }
};

// Pairs a raw response body with the source it must be read as. The body is plain text, so empty
// and malformed answers fit the same table as valid ones.
struct SourceCase {
    std::string answer;
    AdSourceType want;
};
// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it the struct would show up as raw bytes. The quotes keep an empty answer visible, as answer "".
void PrintTo(const SourceCase& c, std::ostream* os) { *os << "answer \"" << c.answer << "\""; }

// The fixture is built anew for each parameter, which is why the test can demand exactly one
// recorded request per body.
class AdSourceAnswers : public InhouseBackend, public ::testing::WithParamInterface<SourceCase> {};

// The stream is a temporary that dies at the end of the statement, so the file is closed and on
// disk when this returns.
void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

}  // namespace

TEST_F(InhouseBackend, SettingsAreDecodedAndFallBackToTheDefaults) {
    // These three errors belong to the loop further down, in the same order: the status 500, a
    // count given as text, and an array where an object is needed.
    h.expectError("HTTP/1.1 500");
    h.expectError("[TavriAds] GetConfig: fileLimitCount is not a number");
    h.expectError("[TavriAds] GetConfig: ads settings is not an object");
    mock.answer("GET", MockBackend::kAdsConfigPath, MockBackend::json(200, R"({"fileLimitCount":12,"enableFirstRequestAds":false})"));
    auto c = config();
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fileLimitCount, 12);
    EXPECT_FALSE(c->enableFirstRequestAds);
    auto sent = mock.requests(MockBackend::kAdsConfigPath);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer token-1");

    // Each bad answer replaces the scripted one and must still lead to a callback. The defaults 60
    // and true differ from the 12 and false decoded above, so settings left over from the good
    // answer would be noticed.
    for (auto answer : {MockBackend::json(500, "{}"), MockBackend::json(200, R"({"fileLimitCount":"many"})"), MockBackend::json(200, "[1]")}) {
        mock.answer("GET", MockBackend::kAdsConfigPath, answer);
        auto d = config();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->fileLimitCount, 60);
        EXPECT_TRUE(d->enableFirstRequestAds);
    }
}

TEST_F(InhouseBackend, AHandlerThatThrowsOnTheSettingsGetsTheDefaultsOnce) {
    h.expectError("[TavriAds] GetConfig: handler failed");
    mock.answer("GET", MockBackend::kAdsConfigPath, MockBackend::json(200, R"({"fileLimitCount":5,"enableFirstRequestAds":false})"));
    std::vector<int> seen;
    // The handler throws only on the decoded 5. The second call, made with the default 60,
    // therefore returns normally and the sequence ends there.
    TavriAds::GetConfig([&](const TavriAds::AdsConfig& c) {
        seen.push_back(c.fileLimitCount);
        if (c.fileLimitCount == 5) throw std::runtime_error("handler failed");
    });
    waitFor([&] { return seen.size() >= 2; });
    // The wait stops at two calls. Settling gives a third one time to arrive, which would break
    // the comparison with {5, 60}.
    settle();
    EXPECT_EQ(seen, (std::vector<int>{5, 60}));
}

TEST_P(AdSourceAnswers, OnlyZeroMeansInHouse) {
    mock.answer("GET", MockBackend::kAdsSourcePath, MockBackend::text(200, GetParam().answer));
    EXPECT_EQ(source(TavriAdsType::VideoAdLandscape), GetParam().want);
    auto sent = mock.requests(MockBackend::kAdsSourcePath);
    ASSERT_EQ(sent.size(), 1u);
    // The ad type travels as its number, so VideoAdLandscape is sent as 7.
    EXPECT_EQ(sent[0].target, "/api/ads/getAdSource?type=7");
}

// "0x" catches a parser that stops at the first character that is not a digit: it would read 0 and
// answer InHouse. The whole body has to be the zero.
INSTANTIATE_TEST_SUITE_P(Answers, AdSourceAnswers,
                         ::testing::Values(SourceCase{"0", AdSourceType::InHouse}, SourceCase{"1", AdSourceType::OutHouse},
                                           SourceCase{"2", AdSourceType::OutHouse}, SourceCase{"", AdSourceType::OutHouse},
                                           SourceCase{"abc", AdSourceType::OutHouse}, SourceCase{"0x", AdSourceType::OutHouse}));

TEST_F(InhouseBackend, ASlowOrFailedSourceAnswerMeansOutHouse) {
    h.expectError("/api/ads/getAdSource failed");
    h.expectError("Failed to TavriSerializer Deserialize N7backend12ErrorMessageE error: not a JSON object");
    h.expectError("HTTP/1.1 503");
    // The body says "0" in both halves of this test, so OutHouse can only come from the delay here
    // and from the status 503 below.
    mock.answer("GET", MockBackend::kAdsSourcePath, MockBackend::delayed(MockBackend::text(200, "0"), 3));
    EXPECT_EQ(source(TavriAdsType::AdFullPortrait), AdSourceType::OutHouse);
    mock.answer("GET", MockBackend::kAdsSourcePath, MockBackend::text(503, "0"));
    EXPECT_EQ(source(TavriAdsType::AdFullPortrait), AdSourceType::OutHouse);
}

TEST_F(InhouseBackend, CampaignsAndInteractionsGoToTheAdsDomain) {
    h.expectError("Request failed: ads is not a list");
    mock.answer("GET", MockBackend::kAdsLoadPath,
                MockBackend::json(200, R"({"id":"c1","ads":[{"type":4,"url":"http://x/a.png","name":"a.png","installLink":"market://a"},)"
                                       R"({"type":9,"url":"u","name":"n","installLink":""}]})"));
    std::optional<Campaign> got;
    TavriAds::LoadAds(TavriAdsType::Icon, [&](const Campaign& c) { got = c; });
    ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
    EXPECT_EQ(mock.requests(MockBackend::kAdsLoadPath).at(0).target, "/api/ads/load?type=1");
    EXPECT_EQ(got->id, "c1");
    // The item of type 9 survives decoding. It is the store that ignores such an item, as the slot
    // test shows.
    ASSERT_EQ(got->ads.size(), 2u);
    EXPECT_EQ(got->ads[0].installLink, "market://a");

    // The status is 200 but the list has the wrong shape. That has to reach the error callback,
    // with code 512, and the campaign handler fails the test if it runs at all.
    mock.answer("GET", MockBackend::kAdsLoadPath, MockBackend::json(200, R"({"id":"c1","ads":"none"})"));
    Failure failure;
    TavriAds::LoadAds(TavriAdsType::Icon, [&](const Campaign&) { ADD_FAILURE(); },
                      [&](int64_t code, const std::string& text) { failure = {code, text, true}; });
    ASSERT_TRUE(waitFor([&] { return failure.called; }));
    EXPECT_EQ(failure.code, 512);

    mock.answer("POST", MockBackend::kAdsInteractPath, MockBackend::text(200, "ok"));
    bool done = false;
    TavriAds::ActionAds(ActionAdsData::AdsActionType::Click, TavriAdsType::AdFullLandscape, "c1", [&] { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    auto sent = mock.requests(MockBackend::kAdsInteractPath).at(0);
    // Compared as text, so the key order counts too. Click is written as act 2 and AdFullLandscape
    // as type 5.
    EXPECT_EQ(sent.body, R"({"campId":"c1","act":2,"type":5})");
    EXPECT_EQ(sent.header("Content-Type"), "application/json");
}

TEST(TavriAdsStoreSlots, ItemsFillTheSlotOfTheirOwnTypeAndNeedTheirFile) {
    testing_support::EngineHarness h;
    testing_support::TempDir dir;
    const std::string folder = dir.path().string();
    TavriAdsStore store;
    Campaign c{"c1", {}};
    AdsItem nine{9, "u", "n.png", "market://x"};
    store.UpdateAdsData(c, nine, folder);
    // No slot belongs to type 9, so the store must still serialise exactly like a new one.
    EXPECT_EQ(store.ToJson(), TavriAdsStore().ToJson());

    AdsItem portrait{4, "http://m/1", "../../evil.png", "market://x"};
    store.UpdateAdsData(c, portrait, folder);
    ASSERT_TRUE(store.slot(TavriAdsType::AdFullPortrait));
    const auto& stored = *store.slot(TavriAdsType::AdFullPortrait);
    // fileName keeps the name as the server sent it, while the path used on disk must lie directly
    // in the folder and have no ".." left in its last part.
    EXPECT_EQ(std::filesystem::path(stored.filePath).parent_path(), dir.path());
    EXPECT_EQ(stored.fileName, "../../evil.png");
    EXPECT_EQ(std::filesystem::path(stored.filePath).filename().string().find(".."), std::string::npos);
    // A record alone is not enough, because the file is looked up when the ad is asked for. The
    // answer turns positive after touch() and negative again after the removal.
    EXPECT_FALSE(store.GetAdsData(4)) << "no file yet";
    touch(stored.filePath);
    EXPECT_TRUE(portrait.IsAdsAvaiable(folder));
    // At 1080 by 2340 a request for type 5, the landscape one, is served from the slot of type 4.
    // At 1080 by 1080 the landscape slot is asked, which is empty.
    engine::Device::get().mutableInfo().screenWidth = 1080;
    engine::Device::get().mutableInfo().screenHeight = 2340;
    EXPECT_TRUE(store.GetAdsData(5)) << "a portrait screen asks the portrait slot";
    engine::Device::get().mutableInfo().screenHeight = 1080;
    EXPECT_FALSE(store.GetInterstitialAd()) << "a square screen is landscape";
    // Back to portrait, so that the missing file and not the orientation explains the empty result
    // below.
    engine::Device::get().mutableInfo().screenHeight = 2340;

    std::filesystem::remove(stored.filePath);
    EXPECT_FALSE(store.GetAdsData(4));
    EXPECT_TRUE(store.slot(TavriAdsType::AdFullPortrait)) << "the record stays";
}

TEST(TavriAdsStoreSlots, StoredTextRoundTripsAndDropsPathsOutsideTheFolder) {
    testing_support::EngineHarness h;
    testing_support::TempDir dir;
    const std::string folder = dir.path().string();
    TavriAdsStore store;
    store.UpdateAdsData({"c7", {}}, {7, "http://m/7", "v.mp4", "https://store/x"}, folder);
    store.UpdateAdsData({"c1", {}}, {1, "http://m/1", "i.png", "https://store/y"}, folder);
    auto back = TavriAdsStore::FromJsonText(store.ToJson(), folder);
    // Neither media file was created, so loading must keep a record whose file is absent; it
    // judges only where the path lies.
    EXPECT_EQ(back.ToJson(), store.ToJson());
    EXPECT_EQ(nlohmann::json::parse(store.ToJson())["banner"], nullptr);

    auto edited = nlohmann::json::parse(store.ToJson());
    edited["icon"]["filePath"] = "/etc/passwd";
    // This path begins with the folder, so a plain prefix test would accept it. Only once ".." is
    // resolved does it turn out to lie outside.
    edited["videoLandscape"]["filePath"] = folder + "/../x";
    auto dropped = TavriAdsStore::FromJsonText(edited.dump(), folder);
    EXPECT_FALSE(dropped.slot(TavriAdsType::Icon));
    EXPECT_FALSE(dropped.slot(TavriAdsType::VideoAdLandscape));
    // Text that cannot be parsed is reported to the caller as an exception, whereas a single bad
    // path costs only its own slot.
    EXPECT_THROW(TavriAdsStore::FromJsonText("not json", folder), std::exception);
}
