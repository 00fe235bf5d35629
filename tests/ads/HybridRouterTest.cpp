/*
 * Checks how AdMob backs up MAX: which MAX events start an AdMob load, how long that load waits,
 * and which network gets a rewarded show. The timing tests give the hybrid router an AdMob router
 * alone, raise MAX events by hand and count AdMob loads. The show tests attach both routers and
 * search the recorded SDK calls. In both setups the AdMob config goes into Prefs before the
 * routers are created.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdmobBoot.h"
#include "ads/max/MaxAdsRouterEvents.h"
#include "ads/MaxBoot.h"
#include "ads/max/MaxHybridAdmobRouter.h"
#include "ads/admob/TavriAdmobAdsRouter.h"
#include "engine/storage/Prefs.h"

namespace {

using game::MaxAdsRouterEvents;
using platform::AdmobFormat;

constexpr const char* kAdmobReward = "ca-app-pub-4716301918256044/2958174630";
constexpr const char* kAdmobInter = "ca-app-pub-4716301918256044/8305629417";

// The hybrid router over the AdMob router alone (MAX never ready), AdMob's own auto-loads off.
struct HybridBoot : ads_test::AdmobBoot {
    game::TavriAdmobAdsRouter* admob = nullptr;
    game::MaxHybridAdmobRouter* hybrid = nullptr;
    // A config passed in replaces the default JSON whole, so it must switch both auto-loads off
    // again; otherwise AdMob's own loads would mix with the ones counted here.
    explicit HybridBoot(const std::string& config = "") {
        engine::Prefs::get().setString(game::AdmobAdsRouter::PREF_KEY_ADMOB_CONFIG,
                                       config.empty() ? R"({"isAutoLoadRewardVideo":false,"isAutoLoadInterstitial":false})" : config);
        auto& o = h.engine().createObject("Ads");
        hybrid = &o.createChild("MaxHybridAdmobRouter").addComponent<game::MaxHybridAdmobRouter>();
        admob = &o.createChild("TavriAdmobAdsRouter").addComponent<game::TavriAdmobAdsRouter>();
        hybrid->admobAdsController.reset(admob);
        h.runFor(1);  // AdMob boots
    }
    int rewardLoads() { return loads(AdmobFormat::Rewarded, kAdmobReward); }
    int interLoads() { return loads(AdmobFormat::Interstitial, kAdmobInter); }
};

struct BackupCase {
    const char* name;
    std::function<void()> event;
    bool rewarded;
    // Zero in before means the load belongs inside the event itself. Equal values pin the load to
    // one moment, give or take the test's margins.
    double before, after;  // seconds of real time: no AdMob load before, one by after
};

void PrintTo(const BackupCase& c, std::ostream* os) { *os << c.name; }

class HybridBackup : public testing::TestWithParam<BackupCase> {};

TEST_P(HybridBackup, LoadsAdmobAfterItsWaitInRealTimeOrNotAtAllWhenMaxFilled) {
    HybridBoot b;
    const auto& c = GetParam();
    b.h.engine().setTimeScale(0);  // real time goes on regardless
    auto count = [&] { return c.rewarded ? b.rewardLoads() : b.interLoads(); };
    c.event();
    if (c.before == 0) {
        EXPECT_EQ(count(), 1) << "within the event";
    }
    b.h.runFor(1);
    // For 30/30 the checks fall at 1 + 28.95 = 29.95 s, no load yet, and at 30.05 s, one load. For
    // 0/1 this block is skipped and the count, read at 1.1 s, must still be 1: the event may not
    // cause a second load.
    if (c.before > 1) {
        b.h.runFor(c.before - 1 - 0.05);
        EXPECT_EQ(count(), 0);
    }
    b.h.runFor(c.after - std::max(1.0, c.before) + 0.1);
    EXPECT_EQ(count(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Events, HybridBackup,
    testing::Values(
        BackupCase{"RewardStartLoadUnfilled", [] { MaxAdsRouterEvents::TriggerRewardStartLoad("m"); }, true, 30, 30},
        BackupCase{"RewardLoadFail", [] { MaxAdsRouterEvents::TriggerRewardLoadFail("m"); }, true, 0, 1},
        BackupCase{"RewardStartShowAfterALoad",
                   [] {
                       MaxAdsRouterEvents::TriggerRewardLoaded("m");
                       MaxAdsRouterEvents::TriggerRewardStartShow("m");
                   },
                   true, 0, 1},
        BackupCase{"InterStartLoadWaitsTwoMinutes", [] { MaxAdsRouterEvents::TriggerInterStartLoad("m"); }, false, 120, 120},
        BackupCase{"InterStartShow", [] { MaxAdsRouterEvents::TriggerInterStartShow("m"); }, false, 180, 180}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HybridRouter, TheInterstitialStartLoadWaitsItsFixedTwoMinutesWhateverTheConfigSays) {
    HybridBoot b(R"({"isAutoLoadRewardVideo":false,"isAutoLoadInterstitial":false,"delaySecondWaitMaxInter":30})");
    // A wait taken from the config would end at 30 s and show up in the check at 100 s.
    MaxAdsRouterEvents::TriggerInterStartLoad("m");
    b.h.runFor(100);
    EXPECT_EQ(b.interLoads(), 0);
    b.h.runFor(21);
    EXPECT_EQ(b.interLoads(), 1);
}

// ---- the show order, over the MAX router too ----

struct ShowBoot {
    ads_test::MaxBoot max;
    game::TavriAdmobAdsRouter* admob = nullptr;
    game::MaxHybridAdmobRouter* hybrid = nullptr;
    // The max member is built before this body runs, so the engine exists when Prefs and child
    // objects are used. Auto-loads are not switched off here, which leaves AdMob with an ad of its
    // own after startAds.
    explicit ShowBoot(bool admobPriority) {
        engine::Prefs::get().setString(game::AdmobAdsRouter::PREF_KEY_ADMOB_CONFIG,
                                       admobPriority ? R"({"admobPriority":true})" : "{}");
        hybrid = &max.services->createChild("MaxHybridAdmobRouter").addComponent<game::MaxHybridAdmobRouter>();
        admob = &max.services->createChild("TavriAdmobAdsRouter").addComponent<game::TavriAdmobAdsRouter>();
        hybrid->maxAdsController.reset(max.router);
        hybrid->admobAdsController.reset(admob);
        max.startAds();
    }
    bool admobShown() {
        auto& calls = platform::MobileAds::get().calls();
        return std::find(calls.begin(), calls.end(), std::string("show rewarded ") + kAdmobReward) != calls.end();
    }
    bool maxShown() { return max.sdkCalls(std::string("show rewarded ") + ads_test::kRewardUnit) > 0; }
};

TEST(HybridRouter, MaxShowsFirstWithoutAdmobPriority) {
    ShowBoot b(false);
    // AdMob must have an ad too, or MAX showing first would prove nothing about the order.
    ASSERT_TRUE(b.admob->IsVideoRewardAdsReady());
    b.hybrid->ShowVideoAds({}, {}, {});
    EXPECT_TRUE(b.maxShown());
    EXPECT_FALSE(b.admobShown());
}

TEST(HybridRouter, AdmobPriorityNeedsItsHighSlotReady) {
    // The shipped settings fill only "RewardAll": the high slot is empty, so MAX still shows.
    ShowBoot b(true);
    EXPECT_FALSE(b.admob->IsRewardHighReady());
    b.hybrid->ShowVideoAds({}, {}, {});
    EXPECT_TRUE(b.maxShown());
}

TEST(HybridRouter, AdmobShowsWhenMaxHasNothingAndNeitherReadyFailsOnce) {
    ShowBoot b(false);
    // The script changes after the first ad has loaded, so only the reload that follows the show
    // goes unanswered.
    b.max.sdk.script().rewarded.load = platform::MaxLoadOutcome::NoAnswer;
    b.hybrid->ShowVideoAds({}, {}, {});  // MAX's ad goes; its reload never answers
    b.max.h.runFor(8);
    EXPECT_FALSE(b.max.router->IsVideoRewardAdsReady());
    b.hybrid->ShowVideoAds({}, {}, {});
    EXPECT_TRUE(b.admobShown());
    // AdMob is emptied the same way: its ad is used and the next load stays open. The last show
    // then finds neither network ready and must report failure inside the call.
    platform::MobileAds::get().script(AdmobFormat::Rewarded).load = platform::AdmobLoadOutcome::NoAnswer;
    b.max.h.runFor(8);
    int failed = 0;
    b.hybrid->ShowVideoAds({}, {}, [&] { ++failed; });
    EXPECT_EQ(failed, 1);
}

}  // namespace
