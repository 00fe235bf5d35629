/*
 * Drives the ads service through its quota counters, interstitial gates, rewarded ads and router
 * list, with scripted routers and clocks that move only when a test moves them. Most tests build
 * an AdsBoot, change its settings or its file, make one or more calls and then read counters,
 * analytics events, the log or the stored file. Quota cooldowns run on the wall clock, moved with
 * wall().advance, while the interstitial cooldown runs on engine time, moved with runFor. Router
 * callbacks arrive with a later step, so a check made before h.step() sees the ad still running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsQuotaFile.h"
#include "ads/max/MaxAdsRouter.h"
#include "support/game/ScriptedAdsRouter.h"
#include "ads/AdsBoot.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/Utils.h"
#include "engine/storage/AtomicFile.h"
#include "engine/device/Network.h"
#include "engine/storage/Prefs.h"
#include "screens/level/BuyBoostPanel.h"
#include "screens/shop/FreeGemAdPanel.h"
#include "screens/level/SecondChanceState.h"
#include "support/EngineHarness.h"

namespace {

using ads_test::AdsBoot;
using game::AdsController;
using game::AdsData;
using game::AdsSetting;

// A file that cannot be read gives an empty text, and Decode throws on that, so a test decoding
// the result fails when nothing was saved.
std::string readFile(const std::string& path) { return engine::AtomicFile::read(path).value_or(""); }

// ---- the quota file on disk ----

TEST(AdsQuotaFileOnDisk, AMissingFileIsMadeAtLoadAndTheCountersFollowTheClassSettings) {
    // The boot has already loaded the quotas, so the test only looks at what that first load left.
    // The counters must match the settings index by index, not just in number.
    AdsBoot b;
    EXPECT_TRUE(std::filesystem::exists(b.ads().dataPath));
    EXPECT_FALSE(game::AdsQuotaFile::Decode(readFile(b.ads().dataPath)).legacy);
    ASSERT_EQ(b.ads().adsDataCollection.adsCollection.size(), b.ads().adsSettings.size());
    for (size_t i = 0; i < b.ads().adsSettings.size(); ++i)
        EXPECT_EQ(b.ads().adsDataCollection.adsCollection[i].adsName, b.ads().adsSettings[i].adsName);
}

TEST(AdsQuotaFileOnDisk, AnUnreadableFileIsLoggedAndReplacedByAFreshOne) {
    AdsBoot b;
    {
        // Written with a plain stream and closed by the inner scope, so the bytes are on disk
        // before the load. The text is longer than a header, which makes its content and not its
        // length the reason for the refusal.
        std::ofstream out(b.ads().dataPath, std::ios::binary | std::ios::trunc);
        out << "\x01\x02 some other program's bytes, longer than a header";
    }
    b.ads().LoadAdsData();
    EXPECT_TRUE(b.h.log().contains("the quota file cannot be read: save file has no serialisation header"));
    // Decode throws on foreign bytes, so reaching the next line already shows that the file was
    // replaced.
    auto stored = game::AdsQuotaFile::Decode(readFile(b.ads().dataPath));
    for (const auto& d : b.ads().adsDataCollection.adsCollection) EXPECT_EQ(d.adsCount, 0);
    EXPECT_FALSE(stored.legacy);
}

TEST(AdsQuotaFileOnDisk, AnEarlierFileIsReadOnceAndRewrittenInTheCurrentForm) {
    AdsBoot b;
    // This form keys the entries by name under "quotas", where the current one holds a list. The
    // stamp 123.5 has an exact binary value, so it can be compared with plain equality after the
    // round trip.
    ASSERT_TRUE(engine::AtomicFile::write(b.ads().dataPath, R"({"quotas":{"heart":{"count":2,"timeStamp":123.5}}})"));
    b.ads().LoadAdsData();
    EXPECT_EQ(b.ads().AdsDataOf("heart").adsCount, 2);
    EXPECT_EQ(b.ads().AdsDataOf("heart").adsTimeStamp, 123.5);
    auto stored = game::AdsQuotaFile::Decode(readFile(b.ads().dataPath));
    EXPECT_FALSE(stored.legacy);
    // Compares the whole collection: the rewritten file must hold the entries the table added as
    // well as the one that was read.
    EXPECT_EQ(stored.collection, b.ads().adsDataCollection);
}

TEST(AdsQuotaFileOnDisk, AViewIsSavedAndReadBackAfterARestartWithAStaleTail) {
    AdsBoot b;
    b.setQuotas({AdsSetting{"heart", 5, 300}});
    b.ads().OnWatchAdsCompleted("heart");
    auto file = readFile(b.ads().dataPath);
    file += std::string(40, 'x');  // left from a longer earlier record
    ASSERT_TRUE(engine::AtomicFile::write(b.ads().dataPath, file));
    // Empties the counters in memory, so the count of 1 below can only come from the file.
    b.ads().adsDataCollection = {};
    b.ads().LoadAdsData();
    EXPECT_EQ(b.ads().AdsDataOf("heart").adsCount, 1);
    EXPECT_FALSE(b.h.log().contains("[AdsController] the quota file was not saved"));
}

// Can't open is not can't understand: the file stays and this run counts in memory.
TEST(AdsQuotaFileOnDisk, AFileThatCannotBeOpenedIsLeftAloneAndTheRunCountsInMemory) {
    AdsBoot b;
    std::filesystem::remove(b.ads().dataPath);
    // A directory at the file's path makes opening fail whatever the user's rights are. The one
    // inside it keeps it from being empty, so a plain remove or a rename over it cannot clear it
    // away.
    std::filesystem::create_directories(std::filesystem::path(b.ads().dataPath) / "inside");
    b.ads().LoadAdsData();
    EXPECT_TRUE(b.h.log().contains("the quota file cannot be opened"));
    ASSERT_FALSE(b.ads().adsSettings.empty());
    // Takes a name from the table in force, because a name without an entry is not counted and the
    // view below would leave nothing to check.
    const std::string name = b.ads().adsSettings.front().adsName;
    b.ads().OnWatchAdsCompleted(name);
    EXPECT_EQ(b.ads().AdsDataOf(name).adsCount, 1);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(b.ads().dataPath) / "inside"));
    EXPECT_FALSE(b.h.log().contains("the quota file was not saved"));
}

// A view stamped after now (a clock put back) counts as a view now: its cooldown runs from now.
TEST(AdsQuotaFileOnDisk, AViewStampedInTheFutureCountsAsOneNow) {
    AdsBoot b;
    const double future = game::Utils::Now() + 10 * 365 * 86400.0;
    ASSERT_TRUE(engine::AtomicFile::write(
        b.ads().dataPath, R"({"quotas":{"heart":{"count":1,"timeStamp":)" + std::to_string(future) + "}}}"));
    b.ads().LoadAdsData();
    // Assigned directly and not through setQuotas, so ResetData does not run on the counter that
    // was just loaded.
    b.ads().adsSettings = {AdsSetting{"heart", 5, 300}};
    EXPECT_FALSE(b.ads().CanShowAds("heart"));
    // Taken literally, the stamp would hold the ad back for about ten years. Counted as a view
    // now, it lets go after 301 seconds, one more than the cooldown.
    b.h.wall().advance(301);
    EXPECT_TRUE(b.ads().CanShowAds("heart"));
    EXPECT_EQ(b.ads().AdsDataOf("heart").adsCount, 1);
}

// A file's count at int's largest and a stamp at the far end of the numbers: the view is counted
// without wrapping and the cooldown reads as held whole seconds, not as a wrapped number.
TEST(AdsQuotaFileOnDisk, ExtremeCountsAndStampsNeitherWrapNorOverflow) {
    AdsBoot b;
    ASSERT_TRUE(engine::AtomicFile::write(
        b.ads().dataPath, R"({"quotas":{"heart":{"count":2147483647,"timeStamp":-1e300}}})"));
    b.ads().LoadAdsData();
    b.ads().adsSettings = {AdsSetting{"heart", 5, 300}};
    // The cooldown ended so long ago that the seconds left are a huge negative number, far outside
    // int. Both readings must come out at their floor of 1.
    EXPECT_EQ(b.ads().GetAdsCooldownSecond("heart"), 1);
    EXPECT_EQ(b.ads().GetAdsCooldown("heart"), 1);
    EXPECT_TRUE(b.ads().CanShowAds("heart"));  // a day past: the count starts again
    // The check above started the count again, so this view makes it 1. Added to the stored count
    // it would have gone past the largest int.
    b.ads().OnWatchAdsCompleted("heart");
    EXPECT_EQ(b.ads().AdsDataOf("heart").adsCount, 1);
    ASSERT_TRUE(engine::AtomicFile::write(
        b.ads().dataPath, R"({"quotas":{"heart":{"count":2147483647,"timeStamp":0}}})"));
    b.ads().LoadAdsData();
    // CanShowAds is not asked first this time, so the view is added to the stored 2147483647
    // itself, and the count has to stay there instead of turning negative.
    b.ads().OnWatchAdsCompleted("heart");
    EXPECT_EQ(b.ads().AdsDataOf("heart").adsCount, 2147483647);
}

// ---- quotas ----

TEST(AdsQuotas, TwoViewsAFullCooldownApartThenRefusedUntilTheDayResets) {
    // With quota 2 and cooldown 300, the first view is at 0 s, the check at 300 s is refused and
    // the one at 301 s passes. The second view at 301 s spends the quota, so the check at 602 s
    // fails though the cooldown is over. The reset is measured from that last view, not from
    // midnight: 64800 s after it is still refused, 64801 s is allowed and the count reads 0.
    AdsBoot b;
    b.setQuotas({AdsSetting{"continue", 2, 300}});
    auto& ads = b.ads();
    EXPECT_TRUE(ads.CanShowAds("continue"));
    ads.OnWatchAdsCompleted("continue");
    b.h.wall().advance(300);
    EXPECT_FALSE(ads.CanShowAds("continue"));  // the cooldown is strict
    b.h.wall().advance(1);
    EXPECT_TRUE(ads.CanShowAds("continue"));
    ads.OnWatchAdsCompleted("continue");
    b.h.wall().advance(301);
    EXPECT_FALSE(ads.CanShowAds("continue"));  // quota spent
    b.h.wall().advance(64800 - 301);
    EXPECT_FALSE(ads.CanShowAds("continue"));  // exactly 64800 s: not yet reset
    b.h.wall().advance(1);
    EXPECT_TRUE(ads.CanShowAds("continue"));
    EXPECT_EQ(ads.AdsDataOf("continue").adsCount, 0);
}

// A view stamped after the clock (set back) counts as a view now: a full cooldown from now, no more.
TEST(AdsQuotas, AClockSetBackCountsTheLastViewAsOneNow) {
    AdsBoot b;
    b.setQuotas({AdsSetting{"heart", 5, 300}});
    b.ads().OnWatchAdsCompleted("heart");
    b.h.wall().advance(-3600);
    // This check does more than read: it moves the stamp to the present. Asked an hour before the
    // recorded view, it starts a new 300 s, and the ad is allowed 301 s later although the clock
    // is still 3299 s short of the old stamp.
    EXPECT_FALSE(b.ads().CanShowAds("heart"));
    b.h.wall().advance(300);
    EXPECT_FALSE(b.ads().CanShowAds("heart"));
    b.h.wall().advance(1);
    EXPECT_TRUE(b.ads().CanShowAds("heart"));
}

// ---- the shipped table's placements ----

// The quota keys the screens pass, each with its own entry in the shipped table.
struct Placement {
    const char* adsName;
    // Used in the failure message alone, to tell which screen loses its quota when an entry is
    // missing.
    const char* caller;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in reports; without it a
// parameter is shown as raw bytes.
void PrintTo(const Placement& p, std::ostream* os) { *os << p.adsName; }

// One list serves both as the test parameters and as the "others" each placement is checked
// against, so a new entry is covered both ways. Keys that a screen class publishes are taken from
// its constant, so a changed key is tested under its new value.
const std::vector<Placement>& shippedPlacements() {
    static const std::vector<Placement> all = {
        {"heart", "refill energy"},          {"upgradeTime", "upgrade wait"},
        {game::FreeGemAdPanel::kAdsName, "free gems"}, {"doubleCoin", "win screen"},
        {game::SecondChanceState::adsName, "second chance"}, {game::BuyBoostPanel::kAdsName, "booster purchase"},
        {"x2Lobby", "reward panel"},
    };
    return all;
}

class ShippedPlacements : public testing::TestWithParam<Placement> {};

TEST_P(ShippedPlacements, KeepTheirOwnQuotaAndCooldownAndLeaveTheOthersUntouched) {
    const std::string name = GetParam().adsName;
    AdsBoot b;
    auto& ads = b.ads();
    const auto setting = ads.GetAdsSettingByName(name);
    ASSERT_EQ(setting.adsName, name) << "the shipped table has an entry for " << GetParam().caller;
    // With a quota of 1 the loop would end before a second view, and nothing would show that the
    // ad opens again after its cooldown.
    ASSERT_GT(setting.adsQuota, 1);
    for (int view = 1; view <= setting.adsQuota; ++view) {
        SCOPED_TRACE(view);
        ASSERT_TRUE(ads.CanShowAds(name));
        ads.OnWatchAdsCompleted(name);
        EXPECT_EQ(ads.AdsDataOf(name).adsCount, view);
        // Advancing by exactly the cooldown lands on the last refused second, and the extra second
        // at the end of the loop opens the next view. With a cooldown of 300 that is 300 refused
        // and 301 allowed.
        b.h.wall().advance(setting.adsCooldown);
        EXPECT_FALSE(ads.CanShowAds(name)) << "within its own cooldown";
        for (const auto& other : shippedPlacements()) {
            // The name is a std::string, so this compares the text and not the pointers.
            if (other.adsName == name) continue;
            EXPECT_TRUE(ads.CanShowAds(other.adsName)) << other.adsName;
            EXPECT_EQ(ads.AdsDataOf(other.adsName).adsCount, 0) << other.adsName;
        }
        b.h.wall().advance(1);
    }
    // The loop has just stepped past the last cooldown, so the spent quota is the one reason left
    // to refuse.
    EXPECT_FALSE(ads.CanShowAds(name)) << "its quota is spent";
    // Read back from disk: each view must have been saved under its own name, with the other
    // entries still at 0.
    auto stored = game::AdsQuotaFile::Decode(readFile(ads.dataPath)).collection;
    ASSERT_NE(stored.Find(name), nullptr);
    EXPECT_EQ(stored.Find(name)->adsCount, setting.adsQuota);
    for (const auto& d : stored.adsCollection) {
        if (d.adsName != name) {
            EXPECT_EQ(d.adsCount, 0) << d.adsName;
        }
    }
}

// The key becomes part of the test's name, so keys must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Table, ShippedPlacements, testing::ValuesIn(shippedPlacements()),
                         [](const auto& info) { return std::string(info.param.adsName); });

TEST(AdsQuotas, ANameWithoutAnEntryIsTestedFreshEachTimeAndStoredNowhere) {
    AdsBoot b;
    auto& ads = b.ads();
    // A real view first, so that there is a stored count which the unknown names could disturb.
    ads.OnWatchAdsCompleted("heart");
    const auto before = ads.adsDataCollection;
    const auto file = readFile(ads.dataPath);
    for (const char* name : {"daily_reward", "refill_energy", "spinWheel"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(ads.GetAdsSettingByName(name).adsName, "default");
        // Twice the default quota, with no time passing between the views. If these views were
        // counted anywhere, the cooldown would stop the second one and the quota the later ones.
        for (int view = 0; view < 2 * ads.GetAdsSettingByName("default").adsQuota; ++view) {
            ASSERT_TRUE(ads.CanShowAds(name)) << "view " << view;
            ads.OnWatchAdsCompleted(name);
        }
        EXPECT_EQ(ads.AdsDataOf(name).adsCount, 0);
    }
    EXPECT_EQ(ads.adsDataCollection, before);
    // Compares the bytes of the file, so even a rewrite that changes nothing but the layout would
    // be noticed.
    EXPECT_EQ(readFile(ads.dataPath), file);
    EXPECT_FALSE(ads.CanShowAds("heart")) << "a placement's own cooldown still holds";
}

// The stored list mixes names the current table still has, names it dropped and a used "default"
// entry. Loading keeps the counts of shared names, gives new names a counter at 0 and drops the
// rest.
TEST(AdsQuotaFileOnDisk, AFileOfTheEarlierTableKeepsTheCountsOfTheNamesItSharesWithTheNewOne) {
    AdsBoot b;
    auto& ads = b.ads();
    const double now = game::Utils::Now();
    game::AdsDataCollection earlier;
    for (const char* name : {"heart", "upgradeTime", "freeGem", "doubleCoin", "continue", "boost", "spin", "market"})
        earlier.adsCollection.push_back(AdsData{name, 0, 0});
    // A shared counter with 4 views, the last a minute ago. If new names such as "secondChance"
    // took it over, they would start inside a cooldown.
    earlier.adsCollection.push_back(AdsData{"default", 4, now - 60});
    earlier.Find("heart")->adsCount = 2;
    earlier.Find("heart")->adsTimeStamp = now - 60;
    ASSERT_TRUE(engine::AtomicFile::write(ads.dataPath, game::AdsQuotaFile::Encode(earlier)));
    ads.LoadAdsData();
    EXPECT_FALSE(b.h.log().contains("the quota file cannot be read"));
    EXPECT_EQ(ads.AdsDataOf("heart").adsCount, 2);
    EXPECT_FALSE(ads.CanShowAds("heart")) << "its cooldown runs on";
    for (const char* name : {"secondChance", "freeBoost", "x2Lobby", "doubleCoin"}) {
        EXPECT_NE(ads.adsDataCollection.Find(name), nullptr) << name;
        EXPECT_TRUE(ads.CanShowAds(name)) << name << ": the shared counter of the earlier runs is not theirs";
    }
    for (const char* gone : {"continue", "boost", "spin", "market"}) EXPECT_EQ(ads.adsDataCollection.Find(gone), nullptr) << gone;
    ads.OnWatchAdsCompleted("secondChance");
    auto stored = game::AdsQuotaFile::Decode(readFile(ads.dataPath)).collection;
    // The view just made saves the whole collection, so the file must now match memory, with the
    // count of 2 for "heart" carried over.
    EXPECT_EQ(stored, ads.adsDataCollection);
    EXPECT_EQ(stored.Find("secondChance")->adsCount, 1);
    EXPECT_EQ(stored.Find("heart")->adsCount, 2);
}

TEST(AdsQuotas, ANameWithoutAnyCounterIsTestedFreshAgainstTheDefaultSetting) {
    AdsBoot b;
    // With no table at all, not even a "default" entry, the lookup falls back to a built-in
    // setting of one view and 1800 s.
    b.setQuotas({});
    EXPECT_EQ(b.ads().GetAdsSettingByName("x").adsQuota, 1);
    EXPECT_EQ(b.ads().GetAdsSettingByName("x").adsCooldown, 1800);
    EXPECT_TRUE(b.ads().CanShowAds("x"));
    b.ads().OnWatchAdsCompleted("x");
    EXPECT_TRUE(b.ads().adsDataCollection.adsCollection.empty());
}

// Minutes are cut down, not rounded: 300 s left reads 5, and 100 s left reads 1, not 2. Once the
// cooldown is over both readings stay at 1 instead of reaching 0, so they cannot tell whether an
// ad may be shown; CanShowAds does that.
TEST(AdsQuotas, TheCooldownReadsAtLeastOneMinuteAndOneSecond) {
    AdsBoot b;
    b.setQuotas({AdsSetting{"heart", 5, 300}});
    b.ads().OnWatchAdsCompleted("heart");
    EXPECT_EQ(b.ads().GetAdsCooldown("heart"), 5);
    EXPECT_EQ(b.ads().GetAdsCooldownSecond("heart"), 300);
    b.h.wall().advance(200);
    EXPECT_EQ(b.ads().GetAdsCooldown("heart"), 1);  // 100 s left
    EXPECT_EQ(b.ads().GetAdsCooldownSecond("heart"), 100);
    b.h.wall().advance(500);
    EXPECT_EQ(b.ads().GetAdsCooldown("heart"), 1);
    EXPECT_EQ(b.ads().GetAdsCooldownSecond("heart"), 1);
}

TEST(AdsQuotas, ALoadKeepsTheCountsOfTheClassSettingsAndSavesAtTheNextView) {
    AdsBoot b;
    // Replaces the whole list with a single entry, so the saved file is shorter than the table and
    // the load has to fill in the rest.
    b.ads().adsDataCollection.adsCollection = {AdsData{"heart", 3, 10}};
    b.ads().SaveAdsData();
    b.ads().LoadAdsData();
    EXPECT_EQ(b.ads().AdsDataOf("heart").adsCount, 3);
    EXPECT_EQ(b.ads().adsDataCollection.adsCollection.size(), b.ads().adsSettings.size());
    // Checks the entry's own name, because a lookup that fell back to another entry would also
    // return a count.
    EXPECT_EQ(b.ads().AdsDataOf("doubleCoin").adsName, "doubleCoin");
}

// ---- interstitial gates ----

struct Gate {
    // The defaults describe a show with every gate open, so each case below names just the
    // condition it changes and the result it expects.
    const char* name;
    int type = AdsController::Win;
    // Given to all four thresholds, so a case does not depend on which one its type reads.
    int threshold = 0;
    int countBefore = 0;
    int cooldown = 0;
    // Engine seconds since the last full-screen ad; the default is far past any cooldown used in
    // the table.
    double sinceLastAd = 1000;
    float spent = 0;
    bool packBought = false;
    bool removeAdsInDay = false;
    int chapter = 1, level = 13;  // the rule's first hotel and level; the latest level is 1-13
    bool reachable = true;
    bool routerReady = true;
    bool shown = true;
    // The count is 0 after a show, which resets it, and also when a gate refuses before the
    // counting step.
    int countAfter = 0;
};

void PrintTo(const Gate& g, std::ostream* os) { *os << g.name; }

class InterstitialGates : public testing::TestWithParam<Gate> {};

// Returns a reference, so the test uses it both to set the count and to read it. Types outside 0
// to 3 fall to the win count, which is why callers check the range first.
int& countOf(AdsController& ads, int type) {
    switch (type) {
        case AdsController::Pause: return ads.adsFullConditionPauseCount;
        case AdsController::Fail: return ads.adsFullConditionFailCount;
        case AdsController::GiveUp: return ads.adsFullConditionGiveUpCount;
        default: return ads.adsFullConditionWinCount;
    }
}

TEST_P(InterstitialGates, DecideTheShow) {
    const auto& g = GetParam();
    AdsBoot b;
    // Twelve levels done in the first hotel make level 13 the latest one, which is exactly where
    // the default rule begins.
    b.record().levelsDoneByHotel[0] = 12;
    auto& ads = b.ads();
    auto& rule = ads.adsFullCondition;
    rule.chapter = g.chapter;
    rule.level = g.level;
    rule.pauseThreshold = rule.winThreshold = rule.failThreshold = rule.giveUpThreshold = g.threshold;
    rule.adsCooldown = g.cooldown;
    if (g.type >= 0 && g.type <= 3) countOf(ads, g.type) = g.countBefore;
    // Stamped on engine time, not the wall clock. The value may be negative shortly after boot,
    // which simply means an ad long ago.
    ads.adsFullTimestamp = static_cast<float>(b.h.engine().clocks().time - g.sinceLastAd);
    engine::Prefs::get().setFloat(game::PlayerClassifyController::kSpentKey, g.spent);
    if (g.packBought) b.record().packsHaveBuy.push_back("hotel_starter_1");
    b.data->SetRemoveAdsInDay(g.removeAdsInDay);
    if (!g.reachable) engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    b.adsRouter->script.interstitialReady = g.routerReady;
    ads.ShowInterstitial(g.type);
    b.h.step();
    EXPECT_EQ(b.adsRouter->interstitialShows, g.shown ? 1 : 0);
    if (g.type >= 0 && g.type <= 3) {
        EXPECT_EQ(countOf(ads, g.type), g.countAfter);
    }
    auto started = AdsBoot::events("video_ads_started");
    EXPECT_EQ(started.size(), g.shown ? 1u : 0u);
    if (g.shown) {
        // Also checked for the unknown type, which shows an ad and must report the same placement
        // name as the lookup gives.
        EXPECT_EQ(started.front().param("placement"), AdsController::GetInterstitialPlacementName(g.type));
        EXPECT_EQ(AdsBoot::events("video_ads_available").size(), 1u);
    }
}

// The count is compared before it is raised: with threshold 2, a count of 1 becomes 2 and nothing
// shows, while a count of 2 shows and returns to 0. Without network the count stays 0 under
// threshold 3, so that gate comes before the counting. Without a ready router the count keeps its
// 1, and the next try can show at once. The hotel is compared before the level, so a rule of hotel
// 0, level 99 is met in hotel 1. The cooldown is strict: 10 s is refused, 10.5 s passes.
INSTANTIATE_TEST_SUITE_P(
    Table, InterstitialGates,
    testing::Values(Gate{.name = "AllOpen"}, Gate{.name = "BelowThresholdOnlyCounts", .type = 2, .threshold = 2, .countBefore = 1, .shown = false, .countAfter = 2},
                    Gate{.name = "AtThresholdShowsAndResets", .type = 2, .threshold = 2, .countBefore = 2},
                    Gate{.name = "PauseBelowThreshold", .type = 0, .threshold = 5, .shown = false, .countAfter = 1},
                    Gate{.name = "GiveUpAtThreshold", .type = 3, .threshold = 1, .countBefore = 1},
                    Gate{.name = "PlayerClassAboveTwo", .spent = 5, .shown = false},
                    Gate{.name = "PackBought", .packBought = true, .shown = false},
                    Gate{.name = "RemoveAdsInDay", .removeAdsInDay = true, .shown = false},
                    Gate{.name = "LevelBeforeTheRule", .level = 14, .shown = false},
                    Gate{.name = "HotelBeforeTheRule", .chapter = 2, .level = 1, .shown = false},
                    Gate{.name = "HotelAfterTheRule", .chapter = 0, .level = 99},
                    Gate{.name = "CooldownRunning", .cooldown = 10, .sinceLastAd = 5, .shown = false},
                    Gate{.name = "CooldownIsStrict", .cooldown = 10, .sinceLastAd = 10, .shown = false},
                    Gate{.name = "CooldownOver", .cooldown = 10, .sinceLastAd = 10.5},
                    Gate{.name = "NoRouterReadyKeepsTheCount", .type = 1, .threshold = 1, .countBefore = 1, .routerReady = false, .shown = false, .countAfter = 1},
                    Gate{.name = "NoNetwork", .type = 1, .threshold = 3, .reachable = false, .shown = false, .countAfter = 0},
                    Gate{.name = "UnknownTypeSkipsTheCount", .type = 7, .threshold = 5}),
    [](const testing::TestParamInfo<Gate>& info) { return std::string(info.param.name); });

// The first three wins raise the count to 1, 2 and 3; the fourth finds it at the threshold and
// shows. The pause count of 2 is cleared as well, so one show restarts the wait for every type.
TEST(Interstitials, WithThresholdThreeTheFourthWinShowsAndEveryCountReturnsToZero) {
    AdsBoot b;
    b.ads().adsFullCondition.winThreshold = 3;
    b.ads().adsFullConditionPauseCount = 2;
    for (int i = 0; i < 3; ++i) b.ads().ShowInterstitial(AdsController::Win);
    EXPECT_EQ(b.adsRouter->interstitialShows, 0);
    b.ads().ShowInterstitial(AdsController::Win);
    EXPECT_EQ(b.adsRouter->interstitialShows, 1);
    EXPECT_EQ(b.ads().adsFullConditionWinCount, 0);
    EXPECT_EQ(b.ads().adsFullConditionPauseCount, 0);
}

TEST(Interstitials, ARewardedAdStartsTheCooldown) {
    AdsBoot b;
    b.ads().adsFullCondition.adsCooldown = 10;
    // No interstitial has been shown yet, so the refusal at 5 s comes from the rewarded ad's
    // stamp. At 11 s the cooldown of 10 is over.
    b.ads().ShowVideoReward({}, {}, "win");
    b.h.runFor(5);
    b.ads().ShowInterstitial(AdsController::Win);
    EXPECT_EQ(b.adsRouter->interstitialShows, 0);
    b.h.runFor(6);
    b.ads().ShowInterstitial(AdsController::Win);
    EXPECT_EQ(b.adsRouter->interstitialShows, 1);
}

// ---- rewarded ads ----

TEST(RewardedAds, WithoutAReadyRouterNothingIsCalledAndNotAvailableIsReportedOnceAMinute) {
    AdsBoot b;
    b.adsRouter->script.rewardedReady = false;
    bool called = false;
    for (int i = 0; i < 3; ++i) b.ads().ShowVideoReward([&] { called = true; }, [&] { called = true; }, "win");
    b.ads().ShowVideoReward({}, {}, "second_chance");
    b.h.runFor(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(AdsBoot::events("video_ads_available").size(), 2u);
    b.h.wall().advance(61);
    b.ads().ShowVideoReward({}, {}, "win");
    EXPECT_EQ(AdsBoot::events("video_ads_available").size(), 3u);
    EXPECT_EQ(b.adsRouter->rewardedShows, 0);
}

TEST(RewardedAds, TheSoundIsOffDuringTheAdAndBackAfterItCloses) {
    AdsBoot b;
    b.audio->SetMusic(true);
    // One switch on and one off before the ad: the end of the ad must bring back this state, not
    // turn both on.
    b.audio->SetSFX(false);
    int earned = 0, closed = 0;
    b.ads().ShowVideoReward([&] { ++earned; }, [&] { ++closed; }, "win");
    // The sound goes off inside the call itself, before the router has answered.
    EXPECT_FALSE(b.audio->Music());
    EXPECT_TRUE(b.ads().IsShowingAd());
    b.h.step();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(b.audio->Music());
    EXPECT_FALSE(b.audio->SFX());
    EXPECT_FALSE(engine::Prefs::get().hasKey(AdsController::kHeldAudioKey));
    EXPECT_EQ(AdsBoot::events("video_ads_watch").size(), 1u);
    b.ads().ShowVideoReward({}, {}, "win");
    b.h.step();
    EXPECT_EQ(AdsBoot::events("video_ads_watch").size(), 1u);  // once per placement and run
}

// The caller's closed callback runs on failure too, without the earned one. A screen waiting for
// the close would otherwise stay blocked.
TEST(RewardedAds, AnAdThatFailsToShowGivesTheSoundBackAndEndsTheCallersWait) {
    AdsBoot b;
    b.adsRouter->script.failToShow = true;
    int earned = 0, closed = 0;
    b.ads().ShowVideoReward([&] { ++earned; }, [&] { ++closed; }, "win");
    EXPECT_FALSE(b.audio->Music());
    b.h.step();
    EXPECT_EQ(earned, 0);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(b.audio->Music());
    EXPECT_TRUE(b.audio->SFX());
    EXPECT_FALSE(b.ads().IsShowingAd());
    EXPECT_TRUE(AdsBoot::events("video_ads_watch").empty());
}

TEST(RewardedAds, TheServiceDestroyedDuringTheAdGivesTheSoundBack) {
    AdsBoot b;
    b.ads().ShowVideoReward({}, {}, "win");
    ASSERT_FALSE(b.audio->Music());
    // The service is destroyed before the step in which the ad would have closed, so giving the
    // sound back cannot wait for the router's callback.
    b.h.engine().destroy(b.ads());
    b.h.step();
    EXPECT_TRUE(b.audio->Music());
    EXPECT_TRUE(b.audio->SFX());
}

TEST(RewardedAds, ARunKilledDuringTheAdGetsItsSoundBackAtTheNextStart) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Services");
    auto& audio = o.addComponent<game::AudioController>();
    // What a run killed during the ad leaves: both switches off, the held ones recorded.
    audio.SetMusic(false);
    audio.SetSFX(false);
    // The value adds 2 for the music and 1 for the effects, so 3 means both were on when the ad
    // began.
    engine::Prefs::get().setInt(AdsController::kHeldAudioKey, 3);
    engine::Prefs::get().save();
    // Added last, because the service gives the sound back while it starts and the audio service
    // has to exist by then.
    o.addComponent<game::AdsController>();
    EXPECT_TRUE(audio.Music());
    EXPECT_TRUE(audio.SFX());
    EXPECT_FALSE(engine::Prefs::get().hasKey(AdsController::kHeldAudioKey));
    EXPECT_TRUE(h.log().contains("ended during an ad"));
}

TEST(RewardedAds, TheHeldSoundIsOnDiskWhileTheAdRuns) {
    AdsBoot b;
    b.audio->SetSFX(false);
    b.ads().ShowVideoReward({}, {}, "win");
    // Reads the preferences file and not the values in memory, since the file is all that a killed
    // run leaves behind.
    auto prefs = readFile(engine::Prefs::get().filePath());
    EXPECT_NE(prefs.find(AdsController::kHeldAudioKey), std::string::npos);
    EXPECT_EQ(engine::Prefs::get().getInt(AdsController::kHeldAudioKey), 2);  // music on, effects off
}

// A router whose network reports the reward twice and closes twice.
class EagerRouter : public game::ScriptedAdsRouter {
public:
    void ShowVideoAds(game::AdCallback earned, game::AdCallback closed, game::AdCallback) override {
        // Captured by value: the posted work runs in a later step, when the parameters of this
        // call are gone.
        engine::Engine::current().post([earned, closed] {
            earned();
            earned();
            closed();
            closed();
        });
    }
};

TEST(RewardedAds, TheRewardIsPaidOnceAndTheCloseComesOnce) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Ads");
    // The router is in place before the service is added, as in the other tests that build their
    // own object. No audio service exists here, and the ad must still run its course.
    o.createChild("Router").addComponent<EagerRouter>();
    auto& ads = o.addComponent<AdsController>();
    int earned = 0, closed = 0;
    ads.ShowVideoReward([&] { ++earned; }, [&] { ++closed; }, "win");
    h.step();
    EXPECT_EQ(earned, 1);
    EXPECT_EQ(closed, 1);
}

// ---- the router list ----

class AdmobAdsRouter : public game::ScriptedAdsRouter {};
// Differs from the AdMob router above in its class name alone, so the name is what puts it among
// the MAX routers. Renaming it changes the result of the order tests.
class MaxHybridAdmobRouter : public game::ScriptedAdsRouter {};
class InHouseRouter : public game::ScriptedAdsRouter {};
// A MAX router under a name that does not say so.
class NetworkRouter : public game::MaxAdsRouter {
public:
    std::string GetTargetLevel() override { return ""; }
    std::string GetGroup() override { return ""; }
    std::string GetSubGroup() override { return ""; }
    std::string GetUserType() override { return ""; }
};

// Created as AdMob, in-house, hybrid and listed as hybrid, AdMob, in-house: the MAX kind moves to
// the front and the others keep their order. The router on the inactive object is listed too.
TEST(AdsRouters, MaxTypeRoutersComeFirstInTheirOwnOrderAndEachOnce) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Ads");
    auto& admob = o.createChild("AdMob").addComponent<AdmobAdsRouter>();
    auto& inactive = o.createChild("Off");
    auto& inHouse = inactive.addComponent<InHouseRouter>();
    inactive.setActive(false);
    auto& hybrid = o.createChild("Hybrid").addComponent<MaxHybridAdmobRouter>();
    auto& ads = o.addComponent<AdsController>();
    std::vector<game::IAdsInterface*> expected{&hybrid, &admob, &inHouse};
    EXPECT_EQ(ads.Routers(), expected);
    EXPECT_TRUE(AdsController::IsMaxAdsController(&hybrid));
    EXPECT_FALSE(AdsController::IsMaxAdsController(&admob));
    EXPECT_FALSE(AdsController::IsMaxAdsController(nullptr));
}

// Both the hybrid, by its name, and the MAX subclass, by its base, count as MAX. They keep the
// order they were created in, ahead of the AdMob one created first.
TEST(AdsRouters, AnAdMobHybridAndMaxSubclassListAreOrderedHybridMaxAdMob) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Ads");
    auto& admob = o.createChild("AdMob").addComponent<AdmobAdsRouter>();
    auto& hybrid = o.createChild("Hybrid").addComponent<MaxHybridAdmobRouter>();
    auto& max = o.createChild("Max").addComponent<NetworkRouter>();
    auto& ads = o.addComponent<AdsController>();
    std::vector<game::IAdsInterface*> expected{&hybrid, &max, &admob};
    EXPECT_EQ(ads.Routers(), expected);
}

TEST(AdsRouters, TheFirstReadyRouterInListOrderShows) {
    testing_support::EngineHarness h;
    auto& o = h.engine().createObject("Ads");
    auto& admob = o.createChild("AdMob").addComponent<AdmobAdsRouter>();
    auto& hybrid = o.createChild("Hybrid").addComponent<MaxHybridAdmobRouter>();
    // The hybrid leads the list but has no ad, so both the readiness check and the show must pass
    // on to the next router.
    hybrid.script.rewardedReady = false;
    auto& ads = o.addComponent<AdsController>();
    EXPECT_TRUE(ads.IsRewardVideoAdsReady());
    ads.ShowVideoReward({}, {}, "win");
    EXPECT_EQ(admob.rewardedShows, 1);
    EXPECT_EQ(hybrid.rewardedShows, 0);
    // The AdMob router still has an ad ready, yet without network the service reports none.
    engine::Network::get().setReachability(engine::NetworkReachability::NotReachable);
    EXPECT_FALSE(ads.IsRewardVideoAdsReady());
}

}  // namespace
