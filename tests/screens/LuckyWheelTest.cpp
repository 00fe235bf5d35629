/*
 * Checks the lucky wheel's static rules with plain function calls, and whole spins by playing them
 * in a booted lobby. A played spin starts at the shop tile, which opens the wheel; the click on
 * the wheel settles the sector, counts the spin and charges its price, the turn runs for about
 * four seconds, and the prize arrives in a reward panel. The Wheel fixture moves through these
 * stages by advancing harness time, so show() has to come before a spin button and takePrize()
 * after it. Coins, gems and the analytics log are emptied at set-up, which lets tests compare
 * exact values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "LobbyBoot.h"
#include "engine/ui/Image.h"
#include "data/tables/SpinDataController.h"
#include "engine/storage/Prefs.h"
#include "platform/firebase/Analytics.h"
#include "screens/shop/ItemSpin.h"
#include "screens/shop/LuckyWheel.h"
#include "screens/shop/NoCoinPanel.h"
#include "screens/panels/RewardPanel.h"
#include "screens/shop/ShopPanelState.h"

namespace {

using game::LuckyWheel;
using game::RewardPanel;
using screens_test::LobbyBoot;

// Ten weights in percent that add up to 100. The draw r runs from 0 to 999, so a weight covers ten
// times its value: 20 takes 0 to 199, the next 5 takes 200 to 249, and the last 5 starts at 950.
const std::vector<int> kDefaultOdds{20, 5, 15, 6, 15, 20, 2, 10, 2, 5};

struct DrawCase {
    const char* name;
    std::vector<int> odds;
    int r;
    int sector;
};
// GoogleTest finds this overload by argument type and prints the case name in a failure instead of
// the struct's raw bytes.
void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.name; }

class WheelDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(WheelDraw, FallsInTheSectorOfItsRunningSum) {
    EXPECT_EQ(LuckyWheel::IndexOf(GetParam().r, GetParam().odds), GetParam().sector);
}

// The later cases cover the fallback and the limits. {10, 10} reaches r = 199, so 500 falls back
// to sector 0, and so does a weight of 100 placed in an eleventh entry. Ten times INT_MAX does not
// fit an int, so the running sum must not be kept in one unchecked.
INSTANTIATE_TEST_SUITE_P(Boundaries, WheelDraw,
                         testing::Values(DrawCase{"zero", kDefaultOdds, 0, 0}, DrawCase{"last_of_first", kDefaultOdds, 199, 0},
                                         DrawCase{"first_of_second", kDefaultOdds, 200, 1},
                                         DrawCase{"last_of_second", kDefaultOdds, 249, 1},
                                         DrawCase{"first_of_last", kDefaultOdds, 950, 9}, DrawCase{"top", kDefaultOdds, 999, 9},
                                         DrawCase{"odds_below_100_give_the_rest_to_0", {10, 10}, 500, 0},
                                         DrawCase{"short_list", {50, 40}, 950, 0},
                                         DrawCase{"beyond_ten_sectors_is_not_drawn", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100}, 5, 0},
                                         DrawCase{"a_weight_as_large_as_int_holds_does_not_wrap", {0, INT_MAX}, 5, 1},
                                         DrawCase{"weights_summing_past_int", {INT_MAX, INT_MAX, 7}, 999, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LuckyWheelRules, PricesDoubleByTheSpinsOfTheDayAndStayInRange) {
    // From the first paid spin on, the price is 200 * 2^(n-1): n = 3 gives 800. At n = 60 that is
    // far beyond int, so the result is held at INT_MAX.
    EXPECT_EQ(LuckyWheel::PriceAfter(0), 0);
    EXPECT_EQ(LuckyWheel::PriceAfter(1), 200);
    EXPECT_EQ(LuckyWheel::PriceAfter(2), 400);
    EXPECT_EQ(LuckyWheel::PriceAfter(3), 800);
    EXPECT_EQ(LuckyWheel::PriceAfter(60), INT_MAX);
}

TEST(LuckyWheelRules, TheEasingStartsAndEndsAtRestAndIsHalfWayAtTwoSeconds) {
    EXPECT_FLOAT_EQ(LuckyWheel::Eased(0), 0);
    EXPECT_FLOAT_EQ(LuckyWheel::Eased(2), 0.5f);
    EXPECT_FLOAT_EQ(LuckyWheel::Eased(4), 1);
    EXPECT_FLOAT_EQ(LuckyWheel::Eased(6), 1);
    // These bounds are tighter than a simple smoothstep: 0.4 s is x = 0.1 of the four seconds,
    // where 3x^2 - 2x^3 gives 0.028. The curve has to leave and reach its rest more gently.
    EXPECT_LT(LuckyWheel::Eased(0.4f), 0.02f);
    EXPECT_GT(LuckyWheel::Eased(3.6f), 0.98f);
}

// The pack is filled from the lowest-ranking content upwards, so each added field must take over
// the answer: the first item with its amount, then heart time turned from 1800 seconds into 30
// minutes, then gems. An empty pack gives an empty name with the amount 1.
TEST(LuckyWheelRules, TheSpinDoneKindIsTheFirstContent) {
    game::Pack p;
    p.items = {5000000, 1000000};
    p.amounts = {3, 1};
    EXPECT_EQ(LuckyWheel::RewardKind(p), std::make_pair(std::string("booster_candy"), 3));
    p.unlimitedHeartTime = 1800;
    EXPECT_EQ(LuckyWheel::RewardKind(p), std::make_pair(std::string("UnlimitedTime"), 30));
    p.gem = 4;
    EXPECT_EQ(LuckyWheel::RewardKind(p), std::make_pair(std::string("Gem"), 4));
    EXPECT_EQ(LuckyWheel::RewardKind(game::Pack{}), std::make_pair(std::string(""), 1));
}

struct Wheel : LobbyBoot {
    game::SpinDataController* spin = nullptr;
    LuckyWheel* wheel = nullptr;
    game::ShopPanelState* shop = nullptr;
    Wheel() {
        spin = &services->addComponent<game::SpinDataController>();
        spin->SetCountSpinInDay(0);
        auto level = std::make_shared<game::LevelData>();  // the shop shows the wheel's tile from level 19 on
        level->chapter = 1;
        level->id = 19;
        game::LevelDataController::Instance().currentLevel = level;
        shop = &game::ShopPanelState::Build(game::ScreenMachines::State(machines->Sub2(), game::screens::ShopPanel));
        auto& panel = game::PanelLayer::Find().gameObject().createChild(LuckyWheel::kName);
        // The panel starts inactive, so a wheel found active later was opened through the shop
        // tile.
        panel.setActive(false);
        wheel = &LuckyWheel::Build(panel);
        h.step();
        data->SetCoin(0);
        data->SetGem(0);
        platform::Analytics::get().clear();
    }
    void show() {
        machines->Sub2().switchState(game::screens::ShopPanel);
        h.runFor(0.5);
        // The tile's button depends on the day's count, so a test sets the count before calling
        // show(). ASSERT_TRUE returns from show() alone; the calling test goes on.
        ASSERT_TRUE(press(shop->gameObject(), spin->countSpinInDay() == 0 ? "FreeSpinButton" : "BuySpinButton"));
        h.runFor(0.1);
    }
    // Lets the wheel stop and takes the prize.
    game::Pack takePrize() {
        // 4.2 seconds outlast the four-second easing. The pack is copied before the click that
        // receives it, and an empty pack comes back if no panel opens within two more seconds.
        h.runFor(4.2);
        RewardPanel* panel = nullptr;
        h.runUntil([&] { panel = h.engine().findObjectOfType<RewardPanel>(); return panel && panel->IsOpen(); }, 2);
        if (!panel) return {};
        auto pack = panel->pack;
        panel->OnClickReceiveReward();
        h.runFor(0.5);
        return pack;
    }
    std::string lastWheelParam(const std::string& name) {
        auto events = platform::Analytics::get().eventsNamed("lucky_wheel");
        return events.empty() ? "" : events.back().param(name);
    }
};

TEST(LuckyWheel, TheFirstSpinIsFreeThenPricesRiseAndThePrizeIsPaid) {
    Wheel s;
    s.show();
    ASSERT_TRUE(s.wheel->gameObject().activeSelf());
    EXPECT_TRUE(s.wheel->freeSpinButton.get()->activeSelf());
    EXPECT_FALSE(s.wheel->coinSpinButton.get()->activeSelf());
    s.wheel->btnFreeSpin_Onclick();
    EXPECT_EQ(s.lastWheelParam("wheel_action"), "freespin");
    EXPECT_FALSE(s.wheel->closeButton.get()->activeSelf());
    s.wheel->btnFreeSpin_Onclick();  // one spin at a time
    EXPECT_EQ(s.spin->countSpinInDay(), 1);
    // The sector is already settled while the wheel still turns; the animation merely leads to it.
    const int sector = s.wheel->indexAngle;
    auto prize = s.takePrize();
    EXPECT_EQ(prize, s.spin->spinPacks->packs[static_cast<size_t>(sector)]);
    // A sector spans 36 degrees, 18 leads to its middle, and 12600 is 35 full turns that fmod
    // removes. Sector 3 gives -(108 + 18 + 12600), which ends at -126.
    EXPECT_FLOAT_EQ(s.wheel->_startAngle, std::fmod(-(36.0f * sector + 18 + 12600), 360.0f));
    EXPECT_EQ(s.lastWheelParam("wheel_action"), "spin_done");
    EXPECT_TRUE(s.wheel->closeButton.get()->activeSelf());
    EXPECT_TRUE(s.wheel->coinSpinButton.get()->activeSelf());
    EXPECT_EQ(s.wheel->priceText.get()->text(), "200 coins");
    EXPECT_EQ(RewardPanel::PendingGrants(), 0u);

    s.data->SetCoin(1000);
    s.wheel->btnCoinSpin_Onclick();
    s.takePrize();
    EXPECT_EQ(s.wheel->priceText.get()->text(), "400 coins");
    // Prizes may have added coins, so the balance is read again right before the spin that costs
    // 400.
    const int before = s.data->Coin();
    s.wheel->btnCoinSpin_Onclick();
    EXPECT_EQ(s.lastWheelParam("value"), "400");
    EXPECT_EQ(s.data->Coin(), before - 400);
    // The count rises at the click, so the shop tile shows the price of the following spin while
    // the wheel is still turning.
    auto* tile = s.shop->spinTiles[0].get();
    EXPECT_EQ(tile->priceText.get()->text(), "800 coins");
    s.takePrize();
    EXPECT_EQ(s.wheel->priceText.get()->text(), "800 coins");
    EXPECT_TRUE(tile->buyButton.get()->activeSelf());
    EXPECT_FALSE(tile->freeButton.get()->activeSelf());
}

TEST(LuckyWheel, ThePrizeOfASpinCutShortByAQuitIsPaidOnce) {
    Wheel s;
    s.show();
    s.wheel->btnFreeSpin_Onclick();
    const int sector = s.wheel->indexAngle;
    s.h.runFor(1);  // still turning
    // The prize is held as a pending grant before the wheel stops, which is what lets a later
    // start pay it. Once paid here, the grant must not be paid again by the panel.
    EXPECT_EQ(RewardPanel::PendingGrants(), 1u);
    RewardPanel::PayPendingGrants();  // the next start's lobby
    const auto& pack = s.spin->spinPacks->packs[static_cast<size_t>(sector)];
    const int gems = s.data->Gem(), coins = s.data->Coin();
    EXPECT_EQ(gems, pack.gem);
    EXPECT_EQ(coins, pack.coin);
    s.takePrize();  // the panel that still opens pays nothing more
    EXPECT_EQ(s.data->Gem(), gems);
    EXPECT_EQ(s.data->Coin(), coins);
}

TEST(LuckyWheel, ShortOfCoinsTheDialogConvertsOrClosesTheWheel) {
    Wheel s;
    s.spin->SetCountSpinInDay(2);  // the next spin costs 400
    s.show();
    s.data->SetCoin(150);
    s.data->SetGem(2);
    s.wheel->btnCoinSpin_Onclick();
    auto* dialog = s.h.engine().findObjectOfType<game::NoCoinPanel>();
    ASSERT_NE(dialog, nullptr);
    // The dialog asks for the missing part of the price: 400 - 150 = 250.
    EXPECT_EQ(dialog->coinLack, 250);
    dialog->Evt_Purchase();  // 3 gems needed, 2 held: the shop opens and the wheel closes
    s.h.runFor(0.5);
    EXPECT_FALSE(s.wheel->gameObject().activeSelf());
    // A payment that fails must not count as a spin, or the next price would double for nothing.
    EXPECT_EQ(s.spin->countSpinInDay(), 2);
    EXPECT_EQ(s.data->Coin(), 150);
}

// A stored count of the day's spins outside what a day can hold (an edited file): a negative one
// reads as none spun, the free spin first; one at int's largest never wraps into free coin spins.
TEST(LuckyWheel, AnEditedSpinCountNeitherFreesNorWrapsTheCoinSpins) {
    {
        Wheel s;
        s.spin->SetCountSpinInDay(-5);
        s.show();
        EXPECT_TRUE(s.wheel->freeSpinButton.get()->activeSelf());
        EXPECT_FALSE(s.wheel->coinSpinButton.get()->activeSelf());
    }
    Wheel s;
    s.spin->SetCountSpinInDay(INT_MAX);
    s.show();
    s.data->SetCoin(INT_MAX);
    s.wheel->btnCoinSpin_Onclick();
    EXPECT_EQ(s.data->Coin(), 0);  // paid the largest price
    s.takePrize();
    // The count stays at INT_MAX - 1 after a further spin, so adding one to it still fits an int
    // and the price remains at its cap.
    EXPECT_EQ(s.spin->countSpinInDay(), INT_MAX - 1);
    EXPECT_EQ(LuckyWheel::PriceAfter(s.spin->countSpinInDay()), INT_MAX);
}

}  // namespace
