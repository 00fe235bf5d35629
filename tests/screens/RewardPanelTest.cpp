/*
 * Checks that a reward pack is paid exactly once, however its panel ends: by a claim, a quit, a
 * scene change or its own destruction. Spawn notes the grant as pending straight away and the
 * panel opens a moment later. A claim settles the grant, and PayPendingGrants pays what is still
 * open. The tests therefore try a second way of paying after the first and compare balances that
 * start from zero.
 */
#include <gtest/gtest.h>

#include "LobbyBoot.h"
#include "ads/AdsController.h"
#include "screens/lobby/PanelFullGiftBox.h"
#include "screens/panels/RewardElement.h"
#include "screens/panels/RewardPanel.h"
#include "support/game/LevelFixture.h"

namespace {

using game::Pack;
using game::RewardPanel;
using screens_test::LobbyBoot;

struct Rewards : LobbyBoot {
    fixtures::BusLog bus;
    game::BusSubscriptions busTokens;
    // Gems and coins start at 0, so a later balance is exactly what the panel granted.
    Rewards() {
        busTokens.Add(game::MessageManager::Instance(), game::ZubMessageType::OnReceiveReward, bus);
        data->SetGem(0);
        data->SetCoin(0);
    }
    // Runs before the LobbyBoot base is torn down, so the subscription ends while the booted game
    // still exists.
    ~Rewards() { busTokens.Clear(); }
    // Spawn only schedules the panel, so the clock runs past its 100 ms delay before the search.
    // The result is null if no panel came up.
    RewardPanel* open(const Pack& pack, bool ads = false, bool claim = true) {
        RewardPanel::Spawn(pack, false, [this] { ++closed; }, claim, ads, "x2Lobby", 2);
        h.runFor(0.3);
        return h.engine().findObjectOfType<RewardPanel>();
    }
    int boosts(int id) { return data->GetBoostQuantity(id); }
    int closed = 0;
};

// items and amounts run in parallel: the amount at one index belongs to the item at the same
// index.
Pack pack(int gem, int coin, int unlimited = 0, std::vector<int> items = {}, std::vector<int> amounts = {}) {
    Pack p;
    p.id = "test_pack";
    p.gem = gem;
    p.coin = coin;
    p.unlimitedHeartTime = unlimited;
    p.items = std::move(items);
    p.amounts = std::move(amounts);
    return p;
}

std::vector<std::string> tileTexts(const RewardPanel& panel) {
    std::vector<std::string> out;
    for (auto* tile : panel.ShownTiles()) out.push_back(tile->rewardAmount.get()->text());
    return out;
}

TEST(RewardPanel, OneTileCentredClaimGrantsOnceAndSendsItsMessages) {
    Rewards s;
    auto* panel = s.open(pack(20, 0));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tileTexts(*panel), std::vector<std::string>{"x20"});
    EXPECT_FALSE(panel->AdOffered());
    EXPECT_EQ(panel->claimBtn.get()->transform().localPosition.x, 0);
    panel->OnClickReceiveReward();
    panel->OnClickReceiveReward();  // a second press grants nothing more
    EXPECT_EQ(s.data->Gem(), 20);
    EXPECT_EQ(s.closed, 1);
    EXPECT_EQ(s.bus.count(game::ZubMessageType::OnReceiveReward), 1u);
    ASSERT_FALSE(panel->lastEffect.empty());
    EXPECT_EQ(panel->lastEffect[0], std::make_pair(0, 4));
    s.h.runFor(0.3);
    EXPECT_EQ(s.h.engine().findObjectOfType<RewardPanel>(), nullptr);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
}

TEST(RewardPanel, FiveTilesInTwoRowsAndUnlimitedInMinutes) {
    Rewards s;
    auto* panel = s.open(pack(5, 100, 3600, {1000000, 4000000}, {2, 1}));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(tileTexts(*panel), (std::vector<std::string>{"x5", "x100", "60m", "x2", "x1"}));
    EXPECT_EQ(panel->rewardContainers[0].get()->childCount(), 2u);
    EXPECT_EQ(panel->rewardContainers[1].get()->childCount(), 3u);
    // Seconds become whole minutes, rounded down: 3600 gives 60m, 90 gives 1m and 59 gives 0m.
    EXPECT_EQ(RewardPanel::TileText(RewardPanel::UnlimitedSlot, 90), "1m");
    EXPECT_EQ(RewardPanel::TileText(RewardPanel::UnlimitedSlot, 59), "0m");
}

TEST(RewardPanel, TheAdDoublesEveryContent) {
    Rewards s;
    s.adsRouter->script.rewardedReady = true;
    s.adsRouter->script.earnReward = true;
    // Only gems and coins are zeroed, so the booster's starting stock is read first and the grant
    // checked on top of it.
    const int move = s.boosts(1000000);
    auto* panel = s.open(pack(5, 100, 600, {1000000}, {2}), true);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->AdOffered());
    panel->OnClickWatchAd();
    EXPECT_FALSE(panel->AdOffered());
    s.h.runFor(0.5);
    EXPECT_EQ(panel->multiplier, 2);
    // The tiles change before the claim: 5 becomes 10, 100 becomes 200, 600 seconds become 1200 or
    // 20m, and 2 becomes 4. The claim then pays those amounts without doubling again.
    EXPECT_EQ(tileTexts(*panel), (std::vector<std::string>{"x10", "x200", "20m", "x4"}));
    panel->OnClickReceiveReward();
    EXPECT_EQ(s.data->Gem(), 10);
    EXPECT_EQ(s.data->Coin(), 200);
    EXPECT_EQ(s.data->UnlimitedHeartDuration(), 1200);
    EXPECT_EQ(s.boosts(1000000), move + 4);
}

TEST(RewardPanel, ShownOnlyGrantsNothing) {
    Rewards s;
    // With claim false the press still closes the panel and sends its message, but the balance
    // stays untouched.
    auto* panel = s.open(pack(20, 0), false, false);
    panel->OnClickReceiveReward();
    EXPECT_EQ(s.data->Gem(), 0);
    EXPECT_EQ(s.closed, 1);
    EXPECT_EQ(s.bus.count(game::ZubMessageType::OnReceiveReward), 1u);
}

TEST(RewardPanel, AQuitBeforeTheClaimPaysOnce) {
    Rewards s;
    auto* panel = s.open(pack(20, 0));
    ASSERT_NE(panel, nullptr);
    // The quit pays the open grant. The later press and the call to PayPendingGrants must then
    // find nothing left to pay.
    s.h.engine().applicationQuit();
    s.h.step();
    EXPECT_EQ(s.data->Gem(), 20);
    panel->OnClickReceiveReward();
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Gem(), 20);
    RewardPanel::PayPendingGrants();
    EXPECT_EQ(s.data->Gem(), 20);
}

TEST(RewardPanel, ASceneChangeBeforeThePanelOpensPaysAtTheNextLobby) {
    Rewards s;
    RewardPanel::Spawn(pack(0, 70), true, nullptr, true, false, "default", 2);
    // Already pending before the panel exists, which is what keeps the reward when the scene
    // disappears first.
    EXPECT_EQ(RewardPanel::PendingGrants(), 1u);
    s.h.engine().destroy(*s.h.engine().find("Canvas"));  // the scene goes within the 100 ms
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Coin(), 0);
    RewardPanel::PayPendingGrants();
    RewardPanel::PayPendingGrants();
    EXPECT_EQ(s.data->Coin(), 70);
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);
}

TEST(RewardPanel, APanelDestroyedUnclaimedPaysOnce) {
    Rewards s;
    auto* panel = s.open(pack(3, 0));
    ASSERT_NE(panel, nullptr);
    s.h.engine().destroy(panel->gameObject());
    s.h.step();
    // The test does not pin whether the destroy or this call pays, only that the two together give
    // 3 gems.
    RewardPanel::PayPendingGrants();
    EXPECT_EQ(s.data->Gem(), 3);
}

TEST(GiftBox, BonusesBecomeAProgressBoxPack) {
    game::GiftBoxModel box;
    // Id 0 stands for coins and id 1 for gems. The booster id goes into the item list with its
    // amount.
    box.arrGiftBoxBonus = {{0, 100}, {1, 5}, {4000000, 2}};
    const auto p = game::PanelFullGiftBox::PackOf(box);
    EXPECT_EQ(p.id, "progress_box");
    EXPECT_EQ(p.coin, 100);
    EXPECT_EQ(p.gem, 5);
    EXPECT_EQ(p.items, std::vector<int>{4000000});
    EXPECT_EQ(p.amounts, std::vector<int>{2});
}

}  // namespace
