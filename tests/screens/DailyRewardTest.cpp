/*
 * Checks when the daily reward panel may open, what a claim pays, and how the seven-day cycle and
 * the 30-claim bonus advance. A claim runs from the daily panel to a reward panel, whose receive
 * click pays the pack, and the daily panel goes after the last reward. Three stored preferences
 * carry the state between openings, so tests seed them before open() and read them after the
 * claim. The wall clock is set by hand, which makes midnight and the turn of the year reachable
 * without waiting.
 */
#include <gtest/gtest.h>

#include <climits>

#include "LobbyBoot.h"
#include "engine/ui/Image.h"
#include "data/tables/SkinDataController.h"
#include "engine/storage/Prefs.h"
#include "screens/daily/DailyRewardController.h"
#include "screens/daily/DailyRewardElement.h"
#include "screens/panels/RewardPanel.h"

namespace {

using game::DailyRewardController;
using game::RewardPanel;
using screens_test::LobbyBoot;

// Holds a day of the year from 1, not a full date; 0 stands for the day before 1 January.
constexpr const char* kLastDay = DailyRewardController::kLastDayKey;
// Claims made in the running cycle, 0 to 6; the seventh claim sets it back to 0.
constexpr const char* kProgress = DailyRewardController::kProgressKey;
// Claims toward the bonus at 30; -1 means the bonus was already given and counting has ended.
constexpr const char* kCount = DailyRewardController::kCountKey;

engine::Prefs& prefs() { return engine::Prefs::get(); }

struct Daily : LobbyBoot {
    Daily() {
        services->addComponent<game::SkinDataController>();
        h.step();
        // Meets the level rule, so the stored day alone decides whether the panel may open.
        pass(4);
        data->SetGem(0);
        data->SetCoin(0);
        // 10 June is day 161 of 2026, so a stored last day of 100 leaves the claim open.
        setDate(2026, 6, 10, 12);
    }
    void setDate(int year, int month, int day, int hour) {
        engine::DateTime d;
        d.year = year;
        d.month = month;
        d.day = day;
        d.hour = hour;
        h.wall().setLocal(d);
    }
    // Spawns without asking ShouldOpenDailyReward, so a test can also open the panel on a claimed
    // day. Returns null when no controller exists after the wait.
    DailyRewardController* open() {
        DailyRewardController::Spawn();
        h.runFor(0.1);
        return h.engine().findObjectOfType<DailyRewardController>();
    }
    // Waits up to 5 s, because a panel can exist before it is open. The result of the wait is
    // dropped: after a timeout the caller gets null or a panel that is not open yet.
    RewardPanel* rewardPanel() {
        h.runUntil([this] { auto* p = h.engine().findObjectOfType<RewardPanel>(); return p && p->IsOpen(); }, 5);
        return h.engine().findObjectOfType<RewardPanel>();
    }
    // Takes every reward panel that opens until the daily panel is gone.
    void takeAll() {
        // A claim brings at most the day's reward and the bonus; the limit of three keeps a daily
        // panel that stays from looping forever.
        for (int i = 0; i < 3 && h.engine().findObjectOfType<DailyRewardController>(); ++i) {
            auto* panel = rewardPanel();
            if (!panel) break;
            panel->OnClickReceiveReward();
            h.runFor(4);
        }
    }
    // Packs 0 to 6 are the days of the cycle and pack 7 is the bonus. The table must be readable,
    // since the result is dereferenced unchecked.
    static game::Packs table() { return *DailyRewardController::ReadTable(); }
    // Counts copies instead of testing for presence, so an outfit granted twice shows up as 2.
    int outfits(int id) {
        int n = 0;
        for (int s : record().skins) n += s == id ? 1 : 0;
        return n;
    }
};

TEST(DailyReward, OpensAfterHotelOneLevelFourOnceADayAcrossTheYearEnd) {
    Daily s;
    // Overwrites the four levels from the fixture with one too few.
    game::DataController::Instance().gameData().levelsDoneByHotel[0] = 3;
    EXPECT_FALSE(DailyRewardController::ShouldOpenDailyReward());
    s.pass(4);
    EXPECT_TRUE(DailyRewardController::ShouldOpenDailyReward());
    s.setDate(2026, 12, 31, 23);
    auto* panel = s.open();
    ASSERT_NE(panel, nullptr);
    panel->OnClickClaim();
    s.takeAll();
    EXPECT_EQ(prefs().getInt(kLastDay), 365);
    EXPECT_FALSE(DailyRewardController::ShouldOpenDailyReward());  // same day
    s.h.advanceWallClock(90 * 60);                                   // 1 January, 00:30
    // The stored 365 is greater than today's 1, so the check must ask for a different day, not a
    // later one.
    EXPECT_TRUE(DailyRewardController::ShouldOpenDailyReward());
}

TEST(DailyReward, FirstOpeningOnFirstJanuaryStoresDayZeroAndAllowsTheClaim) {
    Daily s;
    s.setDate(2027, 1, 1, 9);
    auto* panel = s.open();
    ASSERT_NE(panel, nullptr);
    // The default of -1 tells a stored 0 from a missing key. Day 0 differs from today's 1, which
    // is what leaves the first claim open.
    EXPECT_EQ(prefs().getInt(kLastDay, -1), 0);
    EXPECT_EQ(panel->bonusCountText.get()->text(), "0/30");
    panel->OnClickClaim();
    auto* reward = s.rewardPanel();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->pack, Daily::table().packs[0]);
    reward->OnClickReceiveReward();
    s.h.runFor(1);
    EXPECT_EQ(s.data->Coin(), Daily::table().packs[0].coin);
    EXPECT_EQ(prefs().getInt(kLastDay), 1);
    EXPECT_EQ(prefs().getInt(kProgress), 1);
    EXPECT_EQ(prefs().getInt(kCount), 1);
    EXPECT_EQ(s.h.engine().findObjectOfType<DailyRewardController>(), nullptr);
}

TEST(DailyReward, AClaimOnAClaimedDayClosesWithoutGranting) {
    Daily s;
    // Stores today as claimed, the case where a panel is open but nothing is due.
    prefs().setInt(kLastDay, s.h.engine().wallClock().localDateTime().dayOfYear);
    auto* panel = s.open();
    ASSERT_NE(panel, nullptr);
    panel->OnClickClaim();
    s.h.runFor(1);
    EXPECT_EQ(s.h.engine().findObjectOfType<DailyRewardController>(), nullptr);
    EXPECT_EQ(s.h.engine().findObjectOfType<RewardPanel>(), nullptr);
    EXPECT_EQ(prefs().getInt(kCount), 0);
}

TEST(DailyReward, TheSeventhDayWrapsTheCycleAndTheTilesShowTicksAndTheNextDay) {
    Daily s;
    // Six claims are done, so tile 5 is ticked and tile 6 is the one to claim.
    prefs().setInt(kProgress, 6);
    prefs().setInt(kLastDay, 100);
    auto* panel = s.open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->tiles.size(), 8u);
    EXPECT_TRUE(panel->tiles[5].get()->tick.get()->activeSelf());
    EXPECT_TRUE(panel->tiles[6].get()->highlights[0].get()->activeSelf());
    EXPECT_FALSE(panel->tiles[6].get()->tick.get()->activeSelf());
    panel->OnClickClaim();
    s.h.runFor(1);
    auto* opening = s.h.engine().findObjectOfType<RewardPanel>();
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE(opening->IsOpen());                           // the loot box opening plays
    EXPECT_TRUE(opening->gameObject().child(0).activeSelf());
    auto* reward = s.rewardPanel();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->pack, Daily::table().packs[6]);
    reward->OnClickReceiveReward();
    s.h.runFor(1);
    EXPECT_EQ(prefs().getInt(kProgress), 0);
    // Progress is 0 again, so the new panel starts a cycle without ticks.
    auto* again = s.open();
    ASSERT_NE(again, nullptr);
    for (auto& tile : again->tiles) EXPECT_FALSE(tile.get()->tick.get()->activeSelf());
}

TEST(DailyReward, ATileShowsOnlyAsManyContentsAsItHasSlots) {
    testing_support::EngineHarness h;
    game::Pack pack;
    pack.gem = 5;
    pack.coin = 100;
    pack.unlimitedHeartTime = 1800;
    pack.items = {1000000, 2000000};
    pack.amounts = {1, 2};
    // The pack has five contents (gems, coins, hearts, two boosters) for three slots. They are
    // taken in that order, so both boosters drop out.
    auto contents = game::DailyRewardElement::Contents(pack, 3);
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_EQ(contents[0], std::make_pair(0, std::string("x5")));
    EXPECT_EQ(contents[1], std::make_pair(7, std::string("x100")));
    // Heart time is stored in seconds: 1800 / 60 gives 30 minutes.
    EXPECT_EQ(contents[2], std::make_pair(6, std::string("30m")));
    pack = {};
    pack.items = {4000000};
    pack.amounts = {2};
    pack.skin1 = true;
    contents = game::DailyRewardElement::Contents(pack, 3);
    ASSERT_EQ(contents.size(), 2u);
    // Each pair is an icon index and its label; booster 4000000 uses icon 4 and the outfit icon 8.
    EXPECT_EQ(contents[0], std::make_pair(4, std::string("x2")));
    EXPECT_EQ(contents[1].first, 8);
}

// The 30-claim bonus by the count before the claim and whether the claim is doubled.
struct BonusCase {
    const char* name;
    int countBefore;
    bool doubled;
    int countAfter;
    bool bonus;
};

// GoogleTest prints parameters through this function, so a failure shows the case name instead of
// raw bytes.
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class DailyBonus : public testing::TestWithParam<BonusCase> {};

// Seeds the count, claims once plain or doubled, and takes every reward panel. The bar state
// pushed first gives the closing panel something underneath that a second pop would wrongly
// remove.
TEST_P(DailyBonus, IsPaidOnceWithTheOutfitAndTheBarReturnsOnce) {
    const auto& c = GetParam();
    Daily s;
    prefs().setInt(kCount, c.countBefore);
    prefs().setInt(kLastDay, 100);
    auto* bar = game::CurrencyState::TryInstance();
    ASSERT_NE(bar, nullptr);
    bar->ChangeState("CoinGemEnergyState", false);
    s.h.runFor(0.1);
    auto* panel = s.open();
    ASSERT_NE(panel, nullptr);
    s.h.runFor(0.1);
    // Measured with the panel open, so it includes the panel's own entry and one pop must give one
    // less.
    const size_t stacked = bar->stateQueue.size();
    if (c.doubled) {
        panel->OnclickClaimX2();
        s.h.runFor(0.5);
    } else {
        panel->OnClickClaim();
    }
    s.takeAll();
    const auto t = Daily::table();
    // Doubling applies to the day's pack; the bonus below is added once at its plain amount.
    const int dayGems = t.packs[0].gem * (c.doubled ? 2 : 1);
    EXPECT_EQ(prefs().getInt(kCount), c.countAfter);
    EXPECT_EQ(s.outfits(game::DailyRewardController::kBonusOutfit), c.bonus ? 1 : 0);
    EXPECT_EQ(s.data->Gem(), dayGems + (c.bonus ? t.packs[7].gem : 0));
    EXPECT_EQ(bar->stateQueue.size(), stacked - 1);  // popped once
    EXPECT_EQ(s.h.engine().findObjectOfType<DailyRewardController>(), nullptr);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
}

// A doubled claim counts two: 28 + 2 = 30 hits the target and 29 + 2 = 31 passes it, and each pays
// one bonus. At -1 nothing is counted. INT_MAX + 2 would overflow, so the largest count must be
// handled without that addition.
INSTANTIATE_TEST_SUITE_P(Counts, DailyBonus,
                         testing::Values(BonusCase{"single_at_0", 0, false, 1, false},
                                         BonusCase{"single_at_29", 29, false, -1, true},
                                         BonusCase{"doubled_at_28", 28, true, -1, true},
                                         BonusCase{"doubled_at_29", 29, true, -1, true},
                                         BonusCase{"after_the_bonus", -1, false, -1, false},
                                         // An edited count past the target is due once, never wrapped.
                                         BonusCase{"an_edited_count_as_large_as_int_holds", INT_MAX, true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DailyReward, TheBonusIsPaidOnceWhenTheGameQuitsBeforeItsPanelCloses) {
    Daily s;
    prefs().setInt(kCount, 29);
    prefs().setInt(kLastDay, 100);
    auto* panel = s.open();
    ASSERT_NE(panel, nullptr);
    panel->OnClickClaim();
    auto* reward = s.rewardPanel();
    ASSERT_NE(reward, nullptr);
    s.h.engine().applicationQuit();  // the open day panel pays; the bonus stays on the ledger
    const auto t = Daily::table();
    EXPECT_EQ(s.data->Coin(), t.packs[0].coin);
    // The count is closed at -1 before the bonus is paid, so the debt on the ledger is the one way
    // left to get it.
    EXPECT_EQ(prefs().getInt(kCount), -1);
    RewardPanel::PayPendingGrants();  // the next lobby entry
    // The sum holds while the first day's pack has no gems, since that pack was paid at the quit.
    EXPECT_EQ(s.data->Gem(), t.packs[7].gem);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
    // A later day's claim counts nothing more and pays no second bonus.
    s.h.engine().destroy(reward->gameObject());
    s.h.engine().destroy(panel->gameObject());
    s.h.step();
    // 86400 s is one day; with one claim in the cycle the next pack is packs[1].
    s.h.advanceWallClock(86400);
    auto* next = s.open();
    ASSERT_NE(next, nullptr);
    next->OnClickClaim();
    s.takeAll();
    EXPECT_EQ(prefs().getInt(kCount), -1);
    EXPECT_EQ(s.data->Gem(), t.packs[7].gem + t.packs[1].gem);
    EXPECT_EQ(s.outfits(game::DailyRewardController::kBonusOutfit), 1);
}

TEST(DailyReward, AnAdThatDoesNotPayLeavesThePanelAsItWas) {
    Daily s;
    // The ad still plays but earns nothing, as when a player closes it early.
    s.adsRouter->script.earnReward = false;
    prefs().setInt(kLastDay, 100);
    auto* panel = s.open();
    ASSERT_NE(panel, nullptr);
    panel->OnclickClaimX2();
    s.h.runFor(1);
    EXPECT_TRUE(panel->claimButton.get()->activeSelf());
    // The day is not used up, so the plain claim and another ad stay possible.
    EXPECT_EQ(prefs().getInt(kLastDay), 100);
    EXPECT_EQ(s.h.engine().findObjectOfType<RewardPanel>(), nullptr);
}

TEST(DailyReward, TheLobbyOpensItAfterLevelFour) {
    Daily s;
    s.enterLobby();
    EXPECT_NE(s.h.engine().findObjectOfType<DailyRewardController>(), nullptr);
}

}  // namespace
