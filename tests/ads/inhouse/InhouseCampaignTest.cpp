#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "InhouseFixture.h"
#include "ads/inhouse/AdInhousePresenter.h"
#include "support/InhouseMedia.h"

using namespace inhouse_test;
using game::AdInhousePresenter;
using testing_support::InhouseMedia;
using testing_support::MockBackend;

namespace {

class InhouseCampaigns : public InhouseFixture {
protected:
    // A full-screen image campaign of `items` items at /big/0, /big/1, ...; the first `missing`
    // media answer 404, the rest a small image.
    void bigCampaign(size_t items, size_t missing) {
        mock.serveInhouseAds();
        nlohmann::ordered_json ads = nlohmann::ordered_json::array();
        for (size_t i = 0; i < items; ++i)
            ads.push_back({{"type", 4}, {"url", mock.url("/big/" + std::to_string(i))}, {"name", "big-" + std::to_string(i) + ".png"},
                           {"installLink", "market://details?id=x"}});
        mock.answer("GET", MockBackend::kAdsLoadPath, MockBackend::json(200, nlohmann::ordered_json{{"id", "c1"}, {"ads", ads}}.dump()));
        for (size_t i = 0; i < AdInhousePresenter::kMaxCampaignItems + 1 && i < items; ++i) {
            testing_support::ScriptedAnswer a;
            if (i < missing) a.status = 404;
            else a.body = InhouseMedia::png(64, 64), a.contentType = "image/png";
            mock.server().on("GET", "/big/" + std::to_string(i), a);
        }
    }
    size_t mediaRequests() const {
        size_t n = 0;
        for (const auto& r : mock.requests())
            if (r.path.rfind("/big/", 0) == 0) ++n;
        return n;
    }
    // The highest item number any download asked for.
    long lastItemFetched() const {
        long last = -1;
        for (const auto& r : mock.requests())
            if (r.path.rfind("/big/", 0) == 0) last = std::max(last, std::stol(r.path.substr(5)));
        return last;
    }
};

// However many items an answer lists, a few are used and fetched a couple at a time.
TEST_F(InhouseCampaigns, AHugeCampaignUsesItsFirstItemsOnly) {
    bigCampaign(300, 0);
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::AdFullPortrait, 60));
    const long last = static_cast<long>(AdInhousePresenter::kMaxCampaignItems) - 1;
    ASSERT_TRUE(h.pumpUntil([&] { return lastItemFetched() == last; }, 60));
    h.runFor(1);
    EXPECT_EQ(lastItemFetched(), last);
    EXPECT_TRUE(h.log().contains("a campaign of 300 items"));
}

// A failed download frees its place for the next item.
TEST_F(InhouseCampaigns, FailedDownloadsLetTheNextItemsLoad) {
    bigCampaign(8, 5);
    h.expectError("refused: status 404");
    auto& c = makeController();
    ASSERT_TRUE(waitReady(c, Type::AdFullPortrait, 60));
    EXPECT_GE(mediaRequests(), 6u);
}

}  // namespace
