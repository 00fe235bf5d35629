/*
 * Drives the hotel upgrade panel inside a booted lobby and checks what it charges, when an upgrade
 * arrives and what happens if the panel goes away meanwhile. The tests share one route: open the
 * panel, select a tile, press its button, then move the wall clock past the wait and step frames
 * until the new level is in the record. Deliveries are timed by that clock, whereas runFor only
 * lets panels and ads play out. Later cases cut the wait short with gems, a rewarded ad or the
 * membership, and the closing one reports finished deliveries in a summary.
 */
#include <gtest/gtest.h>

#include "LobbyBoot.h"
#include "ads/AdsController.h"
#include "data/UpgradeDelivery.h"
#include "data/Utils.h"
#include "engine/device/Notifications.h"
#include "engine/ui/Text.h"
#include "screens/shop/NoCoinPanel.h"
#include "screens/upgrade/UpgradeCompletePanel.h"
#include "screens/upgrade/UpgradeElement.h"

namespace {

using game::UpgradeDelivery;
using screens_test::LobbyBoot;

constexpr int kRoom = 10101, kKitchen = 11201;

// The upgrade panel open on hotel 1 with the given tile selected.
struct Panel : LobbyBoot {
    // The money is set before the lobby is entered, and the expected balances below are computed
    // from these 1000 coins and 10 gems. The 0.3 seconds let the panel open before a tile is
    // pressed.
    explicit Panel(int passed = 5) {
        pass(passed);
        data->SetCoin(1000);
        data->SetGem(10);
        enterLobby();
        press(lobbyObject(), "UpgradeButton");
        h.runFor(0.3);
    }
    // The extra frame lets the choice take effect before a test reads the texts or presses the
    // upgrade button.
    void select(const std::string& name) {
        press(upgradeObject(), name);
        h.step();
    }
    game::UpgradeElement& tile(int itemId) {
        for (auto& e : upgrade->elements)
            if (e.get() && e.get()->id == itemId) return *e.get();
        throw std::runtime_error("no tile");
    }
    // Dereferences the lookup directly, so the name has to belong to a text object that exists
    // under the open panel.
    std::string text(const char* name) { return upgradeObject().findDeep(name)->getComponent<engine::ui::Text>()->text(); }
    int level(int id) { return record().GetItem(id)->level; }
};

TEST(UpgradePanel, ShowsTheSelectedTilesPriceWaitAndFallingStat) {
    Panel s;
    s.select("Grill Kitchen");
    EXPECT_EQ(s.text("Coins"), "200");
    EXPECT_EQ(s.text("Duration"), "Duration 30:00");
    EXPECT_EQ(s.text("Stat1"), "Slot");
    EXPECT_EQ(s.text("Stat2"), "Work time");
    EXPECT_EQ(s.text("Now2"), "10");
    EXPECT_EQ(s.text("Next2"), "8");
    // Work time improves by falling, from 10 to 8, so this second row (index 1) is the mirrored
    // one.
    EXPECT_TRUE(s.upgrade->stats[1].mirrored);
}

TEST(UpgradePanel, PaysAtOnceDeliversOnTheWallClockAndTheLevelCountsWhereverThePlayerIs) {
    Panel s;
    s.select("Grill Kitchen");
    EXPECT_TRUE(s.press(s.upgradeObject(), "UpgradeButton"));
    EXPECT_EQ(s.data->Coin(), 800);  // paid at once
    s.press(s.upgradeObject(), "UpgradeButton");  // one payment per delivery
    EXPECT_EQ(s.data->Coin(), 800);
    EXPECT_TRUE(UpgradeDelivery::IsPending(kKitchen));
    EXPECT_TRUE(UpgradeDelivery::Flag(kKitchen));
    const auto* n = engine::Notifications::get().findPending(game::UpgradeElement::kUpgradeNotification);
    ASSERT_NE(n, nullptr);
    // The reminder is due when the 30:00 wait ends, 1800 seconds from now; the tolerance absorbs
    // the little time that has passed since the payment.
    EXPECT_NEAR(std::chrono::duration<double>(n->fireTime - s.h.engine().wallClock().localNow()).count(), 1800, 0.1);
    // The save holds the delivery: read back as a restart reads it.
    auto saved = game::DataController::ReadSaveFile(s.data->dataPath());
    EXPECT_GE(saved.GetItem(kKitchen)->timeStamp, 1);
    s.press(s.upgradeObject(), "CloseButton");
    s.h.runFor(0.3);
    // 1799 seconds leave the 1800-second wait just unfinished, so the level is still 1; the two
    // seconds added below carry it past the end.
    s.h.advanceWallClock(1799);
    s.h.step();
    EXPECT_EQ(s.level(kKitchen), 1);
    s.h.advanceWallClock(2);
    s.h.step();  // the lobby delivers it though the panel is closed
    EXPECT_EQ(s.level(kKitchen), 2);
    EXPECT_FALSE(UpgradeDelivery::IsPending(kKitchen));
    EXPECT_EQ(UpgradeDelivery::FinishedUnreported(game::Utils::Now()), std::vector<int>{kKitchen});
}

TEST(UpgradePanel, ADeliveryDueAtARestartIsWrittenBeforeTheNextLevel) {
    Panel s;
    // The stamp marks the start of the delivery, so 1801 seconds back puts it one second past its
    // 1800-second wait.
    s.record().GetItem(kKitchen)->timeStamp = game::Utils::Now() - 1801;  // as loaded from a save
    // No frame is stepped from here on, so the lobby's delivery during a frame cannot be what
    // raises the level.
    s.machines->Sub().switchState(size_t{0});
    s.controller->currentLevel = game::LevelDataController::Instance().currentLevel;
    s.controller->StartGame();
    EXPECT_EQ(s.level(kKitchen), 2);
}

TEST(UpgradePanel, NotEnoughCoinsOpensTheDialogThatPaysInGems) {
    Panel s;
    // The tile costs 200, so 50 coins leave 150 missing. The dialog covers that gap for 2 gems and
    // the 50 coins are spent too, which is why the balance ends at 0.
    s.data->SetCoin(50);
    s.select("Grill Kitchen");
    s.press(s.upgradeObject(), "UpgradeButton");
    auto* dialog = s.h.engine().findObjectOfType<game::NoCoinPanel>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->coinLack, 150);
    dialog->Evt_Purchase();
    s.h.step();
    EXPECT_EQ(s.data->Coin(), 0);
    EXPECT_EQ(s.data->Gem(), 10 - 2);
    EXPECT_TRUE(UpgradeDelivery::IsPending(kKitchen));
}

TEST(UpgradePanel, NotEnoughGemsSpendsNothing) {
    Panel s;
    s.record().GetItem(kRoom)->level = 2;  // the next room level costs 5 gems
    s.data->SetGem(4);
    s.select("Blue Room");
    s.press(s.upgradeObject(), "UpgradeButton");
    EXPECT_EQ(s.data->Coin(), 1000);
    EXPECT_EQ(s.data->Gem(), 4);
    EXPECT_FALSE(UpgradeDelivery::IsPending(kRoom));
    EXPECT_EQ(s.machines->Sub2().currentName(), "ShopPanel");
}

struct FinishCase {
    const char* name;
    float left;
    int gems;
};
// GoogleTest finds this overload through the argument's type and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class FinishPrice : public ::testing::TestWithParam<FinishCase> {};

// A started block of 600 seconds counts in full: 599 gives 1, 601 gives 2, 1800 gives exactly 3,
// and with nothing left the price is 0.
TEST_P(FinishPrice, OneGemPerStartedTenMinutes) {
    EXPECT_EQ(game::UpgradePanelState::FinishPrice(GetParam().left), GetParam().gems);
}

INSTANTIATE_TEST_SUITE_P(Table, FinishPrice,
                         ::testing::Values(FinishCase{"OneSecond", 1, 1}, FinishCase{"Seconds599", 599, 1},
                                           FinishCase{"Seconds601", 601, 2}, FinishCase{"Seconds1800", 1800, 3},
                                           FinishCase{"Nothing", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradePanel, FinishingForGemsDeliversEvenWhenThePanelClosesAtOnce) {
    Panel s;
    s.select("Grill Kitchen");
    s.press(s.upgradeObject(), "UpgradeButton");
    s.h.step();
    EXPECT_TRUE(s.press(s.upgradeObject(), "FinishButton"));
    // Nearly all of the 1800 seconds remain, which is three started blocks of ten minutes.
    EXPECT_EQ(s.data->Gem(), 10 - 3);
    s.machines->Sub().switchState(size_t{0});  // gone before the tile's next frame
    s.h.step();
    s.h.step();
    EXPECT_EQ(s.level(kKitchen), 2);
}

struct AdCase {
    const char* name;
    double left;
    bool deliveredAtOnce;
    // Compared only when the upgrade is not delivered at once.
    double leftAfter;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class UpgradeAd : public ::testing::TestWithParam<AdCase> {};

TEST_P(UpgradeAd, TakesHalfAnHourOff) {
    const auto& c = GetParam();
    Panel s;
    s.record().GetItem(kKitchen)->level = 3;  // the step to level 4 waits an hour
    s.select("Grill Kitchen");
    s.press(s.upgradeObject(), "UpgradeButton");
    // Leaves c.left seconds of the 3600: advancing by 2100 leaves 1500. The ad then takes off
    // 1800, which uses up 1500 entirely but turns 3000 into 1200.
    s.h.advanceWallClock(3600 - c.left);
    s.h.step();
    s.adsRouter->script.rewardedReady = true;
    s.adsRouter->script.earnReward = true;
    s.upgrade->OnClickWatchAd();
    s.h.runFor(0.5);
    if (c.deliveredAtOnce) {
        EXPECT_EQ(s.level(kKitchen), 4);
    } else {
        EXPECT_EQ(s.level(kKitchen), 3);
        EXPECT_NEAR(UpgradeDelivery::WaitLeft(kKitchen, game::Utils::Now()), c.leftAfter, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, UpgradeAd,
                         ::testing::Values(AdCase{"Left1500", 1500, true, 0}, AdCase{"Left3000", 3000, false, 1200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UpgradePanel, VipMembersGetTheirUpgradeAtOnce) {
    Panel s;
    // The clock is not advanced in this test: with this flag set, two frames are enough to reach
    // level 2.
    s.data->SetHaveUnlockInstantUpgrade(true);
    s.select("Grill Kitchen");
    s.press(s.upgradeObject(), "UpgradeButton");
    s.h.step();
    s.h.step();
    EXPECT_EQ(s.level(kKitchen), 2);
}

TEST(UpgradePanel, LockedItemsCannotBeChosen) {
    Panel s(1);  // level 2 is current; the water unlocks at 3
    EXPECT_FALSE(s.tile(10201).isUnlocked);
    auto* button = s.upgradeObject().findDeep("Water")->getComponent<engine::ui::Button>();
    EXPECT_FALSE(button->accepts());
}

TEST(UpgradeComplete, ListsTheDeliveredItemsAndClearsTheirFlags) {
    Panel s;
    s.select("Grill Kitchen");
    s.press(s.upgradeObject(), "UpgradeButton");
    s.press(s.upgradeObject(), "CloseButton");
    s.h.runFor(0.3);
    s.h.advanceWallClock(1801);
    s.h.step();
    // Spawning the summary already clears the flags, before OK is pressed, so asking again returns
    // nothing and the same item is not reported twice.
    auto& summary = game::UpgradeCompletePanel::Spawn(UpgradeDelivery::FinishedUnreported(game::Utils::Now()));
    EXPECT_EQ(summary.ItemCount(), 1u);
    EXPECT_FALSE(UpgradeDelivery::Flag(kKitchen));
    EXPECT_TRUE(UpgradeDelivery::FinishedUnreported(game::Utils::Now()).empty());
    summary.OnClickOk();
    s.h.runFor(0.4);
    EXPECT_EQ(s.h.engine().findObjectOfType<game::UpgradeCompletePanel>(), nullptr);
}

}  // namespace
