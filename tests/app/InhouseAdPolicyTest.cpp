/*
 * Puts an in-house video or image ad on the screen of an engine harness and lets the bot's policy
 * answer it again and again until it reports nothing left to answer. The tests pass the policy a
 * click function that presses a named button, then judge the run by the engine's clock and by how
 * often the ad called back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/inhouse/TavriInterstitialAds.h"
#include "ads/inhouse/TavriVideoAds.h"
#include "app/bot/InhouseAdPolicy.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "support/EngineHarness.h"
#include "support/InhouseMedia.h"

namespace {

struct Shows {
    int rewards = 0, closes = 0;
};

// A video of `seconds` in the data folder, shown until the policy closes it; the real time it took.
double watch(testing_support::EngineHarness& h, double seconds, Shows& run) {
    // The stream is a temporary, so the file is flushed and closed at the end of its statement,
    // before the ad is given the path.
    auto path = h.dataDir().path() / "video";
    std::ofstream(path, std::ios::binary) << testing_support::InhouseMedia::mp4(seconds);
    backend::TavriAdsData ad{"c", backend::TavriAdsType::VideoAdPortrait, "v.mp4", "market://x", path.string()};
    game::TavriVideoAds::Spawn(nullptr, "Video", ad, [&] { ++run.rewards; }, [&] { ++run.closes; }, {}, {});
    // The result of the name search is used directly, so a name the policy asks for must exist on
    // the screen. A button that is present but hidden gives false without a click.
    auto click = [](engine::GameObject& screen, const char* name) {
        auto* button = screen.findDeep(name)->getComponent<engine::ui::Button>();
        return button->gameObject().activeInHierarchy() && button->clickNow();
    };
    const double start = engine::Time::realTime();
    h.runUntil([&] { return !app::AnswerInhouseAd(h.engine(), click); }, 120, 0.25);
    return engine::Time::realTime() - start;
}

}  // namespace

TEST(InhouseAdPolicy, TheBotClosesAVideoOnceItsCountdownPaidTheRewardWhateverItsLength) {
    testing_support::EngineHarness h;
    // The lengths lie on both sides of the expected 15 seconds, so neither the end of an 8 second
    // video nor that of a 30 second one sets the closing time. Both share one harness whose clock
    // runs on, which is why watch returns a difference.
    for (double seconds : {30.0, 8.0}) {
        SCOPED_TRACE(seconds);
        Shows run;
        EXPECT_NEAR(watch(h, seconds, run), 15, 1);
        EXPECT_EQ(run.rewards, 1);
        EXPECT_EQ(run.closes, 1);
    }
}

TEST(InhouseAdPolicy, TheBotClosesAnImageAfterItsCountdown) {
    testing_support::EngineHarness h;
    backend::TavriAdsData ad{"c", backend::TavriAdsType::AdFullPortrait, "i.png", "market://x", ""};
    int closes = 0;
    game::TavriInterstitialAds::Spawn(nullptr, "Image", ad, [&] { ++closes; }, {}, {});
    auto click = [](engine::GameObject& screen, const char* name) { return screen.findDeep(name)->getComponent<engine::ui::Button>()->clickNow(); };
    h.runUntil([&] { return !app::AnswerInhouseAd(h.engine(), click); }, 30, 0.25);
    EXPECT_EQ(closes, 1);
    // No start time is subtracted here: the harness is new in this test, so its clock reading
    // stands for the time the ad took.
    EXPECT_NEAR(engine::Time::realTime(), 5, 1);
}
