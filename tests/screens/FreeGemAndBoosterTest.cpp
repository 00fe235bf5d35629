/*
 * Checks three things: the daily track of 20 rewarded ads, the popup that sells boosters for gems
 * or an ad, and the reading of the track's table. Both screens end in a reward panel that pays on
 * the receive click. What is owed is kept on a ledger meanwhile, so a quit or a destroyed popup
 * loses nothing. The track has no stored counter: its count comes from one time stamp per entry in
 * the preferences, which lets tests seed progress without watching ads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "LobbyBoot.h"
#include "engine/ui/Image.h"
#include "engine/storage/Prefs.h"
#include "platform/firebase/Analytics.h"
#include "screens/shop/AdRewardElement.h"
#include "screens/level/BuyBoostPanel.h"
#include "screens/daily/DailyClock.h"
#include "screens/shop/FreeGemAdPanel.h"
#include "screens/panels/RewardPanel.h"
#include "screens/shop/ShopPanelState.h"
#include "engine/Engine.h"
#include "platform/firebase/RemoteConfig.h"
#include "services/analytics/APIController.h"
#include "services/accounts/FirebaseServiceController.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace {

using game::BuyBoostPanel;
using game::FreeGemAdPanel;
using game::RewardPanel;
using screens_test::LobbyBoot;
namespace fs = std::filesystem;

// Expected look of the track after a number of ads; fill is the bar's share from 0 to 1.
struct CountCase {
    const char* name;
    int count;
    bool markerShown;
    float fill;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class FreeGemCount : public testing::TestWithParam<CountCase> {};

struct Track : LobbyBoot {
    FreeGemAdPanel* panel = nullptr;
    Track() {
        panel = &FreeGemAdPanel::Build(game::ScreenMachines::State(machines->Sub(), game::screens::FreeGemState));
        h.step();
        data->SetGem(0);
        data->SetCoin(0);
        pass(5);
        // Stamps count for one calendar day, so the date must be fixed before a test seeds or
        // watches anything.
        setDate(2026, 6, 10, 12, 0);
    }
    void setDate(int year, int month, int day, int hour, int minute, int second = 0) {
        engine::DateTime d;
        d.year = year;
        d.month = month;
        d.day = day;
        d.hour = hour;
        d.minute = minute;
        d.second = second;
        h.wall().setLocal(d);
    }
    // Entering the state refreshes count and button, so a test that changes the date or the ad
    // script opens the panel again.
    void open() {
        machines->Sub().switchState(game::screens::FreeGemState);
        h.runFor(0.3);
    }
    // The wait lets the machine leave the state, so that the next open() really enters it anew.
    void close() {
        panel->OnClickClose();
        h.runFor(0.5);
    }
    // Marks the first n entries taken at the current time.
    void take(int n) {
        // Writes the same keys the panel reads, the pack id plus the suffix. n must not exceed the
        // number of packs, as the index is unchecked.
        const auto table = FreeGemAdPanel::ReadTable();
        for (int i = 0; i < n; ++i)
            engine::Prefs::get().setFloat(table.packs[static_cast<size_t>(i)].id + FreeGemAdPanel::kStampSuffix,
                                          game::DailyClock::StampAsFloat(game::Utils::Now()));
    }
    // Watches one ad and takes its reward; the pack paid.
    game::Pack watch() {
        panel->OnClickFreeGem();
        RewardPanel* reward = nullptr;
        // Gives up after 2 s and ignores the result; without a panel the empty pack returned below
        // fails the caller's comparison.
        h.runUntil([&] { reward = h.engine().findObjectOfType<RewardPanel>(); return reward && reward->IsOpen(); }, 2);
        if (!reward) return {};
        // Copied first, because the panel may be gone after the claim and the wait.
        auto pack = reward->pack;
        reward->OnClickReceiveReward();
        h.runFor(0.5);
        return pack;
    }
};

TEST_P(FreeGemCount, ShowsItsCountBarAndMarker) {
    const auto& c = GetParam();
    Track s;
    s.take(c.count);
    s.open();
    EXPECT_EQ(s.panel->Count(), c.count);
    EXPECT_EQ(s.panel->countText.get()->text(), std::to_string(c.count) + "/20");
    EXPECT_EQ(s.panel->progressMarker.get()->activeSelf(), c.markerShown);
    EXPECT_NEAR(s.panel->progressFill.get()->fillAmount(), c.fill, 1e-5);
    // The twentieth ad uses up the day, and the button goes off.
    EXPECT_EQ(s.panel->WatchEnabled(), c.count < 20);
}

// The bar fills by 0.05229474 per ad from a base of 0.0037, so one ad gives 0.05599474. Nineteen
// would give about 0.9973, but from there the bar is full and the marker hidden.
INSTANTIATE_TEST_SUITE_P(Counts, FreeGemCount,
                         testing::Values(CountCase{"none", 0, false, 0.0037f}, CountCase{"one", 1, true, 0.05599474f},
                                         CountCase{"eighteen", 18, true, 18 * 0.05229474f + 0.0037f},
                                         CountCase{"nineteen", 19, false, 1}, CountCase{"twenty", 20, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FreeGemTrack, EachAdPaysTheNextEntryAndAdvancesTheAdMission) {
    Track s;
    s.open();
    const auto table = FreeGemAdPanel::ReadTable();
    platform::Analytics::get().clear();
    EXPECT_EQ(s.watch(), table.packs[0]);
    EXPECT_EQ(s.watch(), table.packs[1]);
    EXPECT_EQ(s.panel->Count(), 2);
    EXPECT_EQ(s.data->Gem(), table.packs[0].gem + table.packs[1].gem);
    EXPECT_EQ(s.data->Coin(), table.packs[0].coin + table.packs[1].coin);
    EXPECT_TRUE(s.panel->elements[0].get()->tick.get()->activeSelf());
    // Two ads are taken, so the third entry, index 2, is marked as next.
    EXPECT_TRUE(s.panel->elements[2].get()->highlight.get()->activeSelf());
    EXPECT_EQ(s.panel->elements[4].get()->background.get()->sprite(), "ad_reward_bg_milestone");
    // Labels count from 1, so index 4 reads 5; this entry has the milestone background.
    EXPECT_EQ(s.panel->elements[4].get()->numberText.get()->text(), "5");
    // Each entry says what it pays.
    for (size_t i = 0; i < table.packs.size() && i < s.panel->elements.size(); ++i) {
        const auto& pack = table.packs[i];
        const auto text = s.panel->elements[i].get()->amountText.get()->text();
        // The order of these branches is the order of precedence: a pack with gems and coins would
        // name its gems.
        if (pack.gem > 0) EXPECT_EQ(text, std::to_string(pack.gem) + " gems");
        else if (pack.coin > 0) EXPECT_EQ(text, std::to_string(pack.coin) + " coins");
        else if (pack.unlimitedHeartTime > 0) EXPECT_EQ(text, "Unlimited Heart Time " + std::to_string(pack.unlimitedHeartTime / 60) + " min");
        else if (!pack.items.empty()) {
            const auto amount = " x" + std::to_string(pack.amounts[0]);  // after the booster's name
            // The text must be longer than the amount by at least two characters, so an amount
            // without a name fails.
            EXPECT_GT(text.size(), amount.size() + 1) << text;
            // A failed EXPECT_GT does not end the test. min keeps the unsigned subtraction from
            // wrapping, which would make substr throw on a short text.
            EXPECT_EQ(text.substr(text.size() - std::min(text.size(), amount.size())), amount) << text;
        }
    }
}

TEST(FreeGemTrack, NoAdReadyDisablesTheButtonAndAnUnpaidAdChangesNothing) {
    Track s;
    // With no ad loaded the button is off even though all 20 entries are open.
    s.adsRouter->script.rewardedReady = false;
    s.open();
    EXPECT_FALSE(s.panel->WatchEnabled());
    s.close();
    s.adsRouter->script.rewardedReady = true;
    // The ad can be shown but gives no reward, so neither a stamp nor a panel may follow.
    s.adsRouter->script.earnReward = false;
    s.open();
    ASSERT_TRUE(s.panel->WatchEnabled());
    s.panel->OnClickFreeGem();
    s.h.runFor(1);
    EXPECT_EQ(s.h.engine().findObjectOfType<RewardPanel>(), nullptr);
    EXPECT_EQ(s.panel->Count(), 0);
}

TEST(FreeGemTrack, ANewDayAlsoAMonthLaterOnTheSameDayOfTheMonthStartsTheRowAgain) {
    Track s;
    s.take(20);
    s.open();
    EXPECT_EQ(s.panel->Count(), 20);
    s.close();
    // Same day number, next month: comparing the day of the month alone would keep the count at
    // 20.
    s.setDate(2026, 7, 10, 12, 0);
    s.open();
    EXPECT_EQ(s.panel->Count(), 0);
    EXPECT_TRUE(s.panel->WatchEnabled());
    // Opening on the new day also clears the stored stamps; -1 stands for an entry not taken.
    for (const auto& pack : FreeGemAdPanel::ReadTable().packs) EXPECT_EQ(FreeGemAdPanel::Stamp(pack.id), -1) << pack.id;
}

TEST(FreeGemTrack, AnAdJustBeforeMidnightStaysOnItsDay) {
    Track s;
    s.setDate(2026, 12, 31, 23, 59, 50);
    s.open();
    s.watch();
    const auto first = FreeGemAdPanel::ReadTable().packs[0];
    const double stamp = FreeGemAdPanel::Stamp(first.id);
    // The stamp is stored as a float, which near 1.8 billion seconds moves in steps of 128.
    // Rounding to the nearest could carry 23:59:50 past midnight, so the stamp may not lie after
    // the present.
    EXPECT_LE(stamp, game::Utils::Now());
    EXPECT_EQ(game::Utils::ConvertFromUnixTime(stamp).day, 31);
    s.close();
    s.setDate(2027, 1, 1, 0, 0, 30);
    s.open();
    // Less than a minute or so later, but a new date, so the count starts again.
    EXPECT_EQ(s.panel->Count(), 0);
}

TEST(FreeGemTrack, ARewardStillOpenAtAQuitIsPaidAndCountsTowardTheLimit) {
    Track s;
    // Leaves one entry, index 19, as the next to be paid.
    s.take(19);
    s.open();
    s.panel->OnClickFreeGem();
    ASSERT_TRUE(s.h.runUntil([&] { auto* r = s.h.engine().findObjectOfType<RewardPanel>(); return r && r->IsOpen(); }, 2));
    s.h.engine().applicationQuit();
    const auto table = FreeGemAdPanel::ReadTable();
    EXPECT_EQ(s.data->Gem(), table.packs[19].gem);
    // Counted from the stamps, not the panel, so the quit must store the stamp as well as pay the
    // gems.
    EXPECT_EQ(FreeGemAdPanel::TakenCount(table), 20);
}

TEST(FreeGemTrack, TheLobbyButtonOpensIt) {
    Track s;
    s.enterLobby();
    s.h.runFor(1);
    ASSERT_TRUE(s.press(s.lobbyObject(), "FreeGemButton"));
    s.h.runFor(0.3);
    EXPECT_EQ(s.sub(), game::screens::FreeGemState);
}

struct Booster : LobbyBoot {
    Booster() {
        // A purchase without enough gems switches to this state, so it must be built first.
        game::ShopPanelState::Build(game::ScreenMachines::State(machines->Sub2(), game::screens::ShopPanel));
        h.step();
        data->SetGem(100);
        // Tests read events with at(0), so events from the boot must not come first.
        platform::Analytics::get().clear();
    }
    // Waits up to 2 s for an open panel. After a timeout it returns the last one found, which may
    // not be open, or null.
    game::RewardPanel* reward() {
        RewardPanel* panel = nullptr;
        h.runUntil([&] { panel = h.engine().findObjectOfType<RewardPanel>(); return panel && panel->IsOpen(); }, 2);
        return panel;
    }
};

TEST(BuyBoost, TheLargeBundleCosts55GemsAndGrantsItsAmountOnTheClaim) {
    Booster s;
    int closed = 0;
    auto& popup = BuyBoostPanel::Open(4000000, [&closed] { ++closed; });
    // The booster id is the parameter's name and the number its value, not the other way round.
    EXPECT_EQ(platform::Analytics::get().eventsNamed("buy_booster_open").at(0).param("4000000"), "1");
    popup.OnClickBuyBoostMore(BuyBoostPanel::kLargeBundle);
    popup.OnClickBuyBoostMore(BuyBoostPanel::kLargeBundle);  // one purchase per popup
    // 100 - 55 = 45: the gems go at the purchase, once for two clicks.
    EXPECT_EQ(s.data->Gem(), 45);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("buy_booster_purchase").at(0).param("4000000"), "10");
    auto* panel = s.reward();
    ASSERT_NE(panel, nullptr);
    // Read after the purchase, so the difference shows what the receive click alone adds.
    const int before = s.data->GetBoostQuantity(4000000);
    panel->OnClickReceiveReward();
    EXPECT_EQ(s.data->GetBoostQuantity(4000000), before + 10);
    // The close callback has run once, as soon as the reward is taken and before the popup is
    // gone.
    EXPECT_EQ(closed, 1);
    s.h.runFor(0.5);
    EXPECT_EQ(s.h.engine().findObjectOfType<BuyBoostPanel>(), nullptr);
}

TEST(BuyBoost, TooFewGemsOpensTheShopAndSpendsNothing) {
    Booster s;
    s.data->SetGem(19);
    auto& popup = BuyBoostPanel::Open(1000000, nullptr);
    popup.OnClickBuyBoostLess(BuyBoostPanel::kSmallBundle);
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Gem(), 19);
    EXPECT_TRUE(s.machines->Sub2().isInState(game::screens::ShopPanel));
    EXPECT_EQ(s.h.engine().findObjectOfType<RewardPanel>(), nullptr);
}

TEST(BuyBoost, AnAdGivesOneEvenWhileTheLevelIsStoppedAndClosingRestartsTime) {
    Booster s;
    auto& popup = BuyBoostPanel::Open(4000000, [] { engine::Time::setTimeScale(1); });
    // Stops time after the popup is open, so the ad and the reward panel have to work without
    // scaled time.
    s.h.engine().setTimeScale(0);
    popup.ClickAd();
    auto* panel = s.reward();
    ASSERT_NE(panel, nullptr);
    // One ad per popup: the button is gone once the ad has paid.
    EXPECT_FALSE(popup.adButton.get()->activeSelf());
    EXPECT_EQ(panel->pack.amounts, std::vector<int32_t>{1});
    const int before = s.data->GetBoostQuantity(4000000);
    panel->OnClickReceiveReward();
    EXPECT_EQ(s.data->GetBoostQuantity(4000000), before + 1);
    s.h.runFor(0.5);
    EXPECT_EQ(s.h.engine().clocks().timeScale, 1);
}

TEST(BuyBoost, ABoosterPaidByAnAdIsOwedEvenWhenThePopupGoesAtOnce) {
    Booster s;
    auto& popup = BuyBoostPanel::Open(5000000, nullptr);
    popup.ClickAd();
    // Stops at the moment the booster is on the ledger, before a reward panel shows it.
    ASSERT_TRUE(s.h.runUntil([] { return RewardPanel::PendingGrants() == 1; }, 1));
    s.h.engine().destroy(popup.gameObject());  // a scene change right after the ad
    s.h.runFor(1);
    EXPECT_EQ(s.h.engine().findObjectOfType<RewardPanel>(), nullptr);
    const int before = s.data->GetBoostQuantity(5000000);
    // With popup and panel gone, the ledger still knows the booster and pays it here.
    RewardPanel::PayPendingGrants();
    EXPECT_EQ(s.data->GetBoostQuantity(5000000), before + 1);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
}

TEST(BuyBoost, ClosingDuringThePauseScreenKeepsTheGamePaused) {
    Booster s;
    // Popup closed over the pause screen: time has to stay stopped, and no callback is passed that
    // could start it.
    s.machines->Main().switchState(game::screens::PauseState);
    s.h.step();
    s.h.engine().setTimeScale(0);
    auto& popup = BuyBoostPanel::Open(2000000, nullptr);
    popup.OnClickClose();
    s.h.runFor(0.5);
    EXPECT_EQ(s.h.engine().clocks().timeScale, 0);
    EXPECT_EQ(s.h.engine().findObjectOfType<BuyBoostPanel>(), nullptr);
}

// The table is parsed once while its texts stay; a changed built-in asset or remote text is read anew.
TEST(FreeGemTable, FollowsAChangedBuiltInOrRemoteText) {
    testing_support::TempDir assets;
    std::ifstream in(fs::path(testing_support::EngineHarness::defaultAssetsDir()) / "ad_rewards.json", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string shipped((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Replaces the first match alone and relies on the exact spacing in the asset. Without a match
    // the text comes back unchanged and the checks on the new number fail.
    const auto withFirstGem = [&shipped](int gem) {
        std::string text = shipped;
        const std::string from = "\"gem\": 2,";
        const auto at = text.find(from);
        if (at != std::string::npos) text.replace(at, from.size(), "\"gem\": " + std::to_string(gem) + ",");
        return text;
    };
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the next read.
    const auto writeBuiltIn = [&assets](const std::string& text) {
        std::ofstream(assets / "ad_rewards.json", std::ios::binary) << text;
    };
    // The folder must hold the table before the harness starts on it.
    writeBuiltIn(shipped);
    testing_support::EngineHarness h{assets.str()};
    auto& root = h.engine().createObject("Services");
    root.addComponent<game::APIController>();
    auto& firebase = root.addComponent<game::FirebaseServiceController>();

    ASSERT_EQ(FreeGemAdPanel::ReadTable().packs.at(0).gem, 2);
    EXPECT_EQ(FreeGemAdPanel::ReadTable().packs.at(0).gem, 2);
    writeBuiltIn(withFirstGem(9));
    // No restart or reset in between: the changed text alone must make the parsed table stale.
    EXPECT_EQ(FreeGemAdPanel::ReadTable().packs.at(0).gem, 9);

    // Set before the start, so that the fetch during initialisation finds it.
    platform::RemoteConfig::get().setServerValue("ad_rewards", withFirstGem(7));
    firebase.StartInitFirebase();
    ASSERT_TRUE(h.runUntil([&] { return firebase.HasCompleteInitFirebase(); }, 2));
    // The remote 7 wins over the 9 still in the built-in file.
    EXPECT_EQ(FreeGemAdPanel::ReadTable().packs.at(0).gem, 7);
}

}  // namespace
