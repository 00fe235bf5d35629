/*
 * Checks the daily market from its random draws to the taking of an offer. The first opening on a
 * new day draws the offers, stores them as text in the preferences and logs a daily_market event;
 * a second opening that day shows the stored ones. The Shop fixture builds the market next to the
 * shop panel, sets the date through the harness's wall clock, and can replace a drawn offer with a
 * known one. Offers are then taken for gems, coins, an ad or a store purchase, and the tests look
 * at the balance, the slot's display and the event log.
 */
#include <gtest/gtest.h>

#include <set>

#include "LobbyBoot.h"
#include "data/tables/BoostType.h"
#include "data/tables/MarketDataController.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/IAPPackController.h"
#include "live/ZubIAPButton.h"
#include "platform/firebase/Analytics.h"
#include "screens/shop/Market.h"
#include "screens/shop/MarketChangeItem.h"
#include "screens/shop/MarketPackItem.h"
#include "screens/panels/RewardPanel.h"
#include "screens/shop/ShopPanelState.h"

namespace {

// The daily packs from the registered store catalogue.
struct StoreCatalogue : game::PackCatalogue {
    // The lookup goes through the controller's instance at call time, so that component has to be
    // registered before the market asks for a pack.
    const game::Pack* PackById(const std::string& id) const override {
        return game::IAPPackController::Instance().GetPackById(id);
    }
};

using game::Market;
using game::MarketChangeItem;
using game::MarketChangeItemSave;
using screens_test::LobbyBoot;

struct TierCase {
    const char* name;
    int playerClass;
    // Percentages for tiers 0 to 3; they add up to 100 in each case listed below.
    std::array<int, 4> odds;
};
void PrintTo(const TierCase& c, std::ostream* os) { *os << c.name; }

class MarketTiers : public testing::TestWithParam<TierCase> {};

TEST_P(MarketTiers, FollowThePlayerClassAndCoverEveryDraw) {
    const auto& c = GetParam();
    EXPECT_EQ(Market::TierOdds(c.playerClass), c.odds);
    std::array<int, 4> seen{};
    // Walks through the 1000 possible draws instead of sampling, so the counts are exact: 35
    // percent must give 350. The result indexes seen and therefore has to stay within 0 to 3, and
    // a tier with odds of 0 must not turn up.
    for (int r = 0; r < 1000; ++r) ++seen[static_cast<size_t>(Market::TierOf(r, c.odds))];
    for (size_t t = 0; t < 4; ++t) EXPECT_EQ(seen[t], c.odds[t] * 10) << "tier " << t;
}

// Classes 0 and 2 share their odds, as do 4 and 5. Among the listed classes, tier 3 first becomes
// possible at class 3.
INSTANTIATE_TEST_SUITE_P(Classes, MarketTiers,
                         testing::Values(TierCase{"class0", 0, {20, 50, 30, 0}}, TierCase{"class2", 2, {20, 50, 30, 0}},
                                         TierCase{"class3", 3, {10, 35, 45, 10}}, TierCase{"class4", 4, {5, 15, 55, 25}},
                                         TierCase{"class5", 5, {5, 15, 55, 25}}, TierCase{"class6", 6, {3, 5, 30, 62}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MarketDraws, AmountsComeFromTheRangeBelowItsEnd) {
    // The fixed seed makes the run repeatable, and 500 draws are ample to meet five values. The
    // upper bound is exclusive, so {5, 10} must not yield 10.
    std::mt19937 random(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) seen.insert(MarketChangeItem::DrawAmount({5, 10}, random));
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
    // A single value, or two equal ones, leaves nothing to choose and gives that value; an empty
    // range gives 0.
    EXPECT_EQ(MarketChangeItem::DrawAmount({7}, random), 7);
    EXPECT_EQ(MarketChangeItem::DrawAmount({7, 7}, random), 7);
    EXPECT_EQ(MarketChangeItem::DrawAmount({}, random), 0);
    MarketChangeItemSave offer;
    offer.idItem = game::kRewardUnlimitedHeart;
    offer.amountItem = 1800;
    // Heart time is held in seconds and shown in minutes, 1800 / 60 = 30, while the pack keeps the
    // seconds. The ad-free reward's text does not follow the amount: with the same 1800 it reads
    // "1 Day".
    EXPECT_EQ(MarketChangeItem::AmountText(offer), "30 min");
    EXPECT_EQ(MarketChangeItem::GetPack(offer).unlimitedHeartTime, 1800);
    offer.idItem = game::kRewardNoAds;
    EXPECT_EQ(MarketChangeItem::AmountText(offer), "1 Day");
    offer.idItem = 3000000;
    offer.amountItem = 2;
    EXPECT_EQ(MarketChangeItem::GetPack(offer).items, std::vector<int32_t>{3000000});
}

struct Shop : LobbyBoot {
    Market* market = nullptr;
    // The underscore keeps this apart from the data member of LobbyBoot, which holds the player's
    // coins and gems.
    game::MarketDataController* data_ = nullptr;
    Shop() {
        services->addComponent<game::IAPPackController>();
        data_ = &services->addComponent<game::MarketDataController>();
        // Opening the market fills the pack slots, so the catalogue is in place before that.
        data_->SetPackCatalogue(std::make_unique<StoreCatalogue>());
        market = &Market::Build(game::ScreenMachines::State(machines->Sub(), game::screens::MarketState));
        // An offer the player lacks gems for switches Sub2 to this panel, so it has to exist in a
        // market test too.
        game::ShopPanelState::Build(game::ScreenMachines::State(machines->Sub2(), game::screens::ShopPanel));
        h.step();
        data->SetGem(0);
        data->SetCoin(0);
        setDate(2026, 6, 10);
        platform::Analytics::get().clear();
    }
    void setDate(int year, int month, int day) {
        engine::DateTime d;
        d.year = year;
        d.month = month;
        d.day = day;
        // Noon keeps the seconds a test runs through away from midnight, where the day would
        // change.
        d.hour = 12;
        h.wall().setLocal(d);
    }
    void open() {
        machines->Sub().switchState(game::screens::MarketState);
        h.runFor(0.5);
    }
    void close() {
        market->OnClickBack();
        h.runFor(0.5);
    }
    MarketChangeItem& slot(size_t k) { return *market->changeItems.at(k).get(); }
    // Returns the raw stored text, exchange slots first, then pack slots. Comparing two results
    // shows whether an offer was redrawn with other contents.
    std::vector<std::string> offers() {
        std::vector<std::string> out;
        for (auto& c : market->changeItems) out.push_back(engine::Prefs::get().getString(MarketChangeItem::kSaveKey + std::to_string(c.get()->idItem)));
        for (auto& p : market->packItems) out.push_back(engine::Prefs::get().getString(game::MarketPackItem::kSaveKey + std::to_string(p.get()->idItem)));
        return out;
    }
    // Counts daily_market events of both kinds, the day's refresh and the accepting of an offer,
    // so a test about accepting clears the log first.
    size_t initEvents() { return platform::Analytics::get().eventsNamed("daily_market").size(); }
    // Replaces the offer drawn for a slot. Call it after open(), because the day's first opening
    // draws the offers itself.
    void give(MarketChangeItem& s, int item, int amount, int currency, int price) {
        MarketChangeItemSave offer;
        offer.idItem = item;
        offer.amountItem = amount;
        offer.idItemChange = currency;
        offer.amountItemChange = price;
        s.SetOffer(offer);
    }
};

TEST(DailyMarket, RefreshesOnTheFirstOpeningOfEachDayAlsoAcrossTheYearEnd) {
    Shop s;
    s.setDate(2026, 12, 31);
    s.open();
    // 2026 has no leap day, so 31 December is day 365 and the following day is 1. The number falls
    // at that step, so the refresh has to react to a different day, not to a greater one.
    EXPECT_EQ(s.data_->countDay(), 365);
    EXPECT_EQ(s.initEvents(), 1u);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("daily_market")[0].parameters.size(), 7u);
    const auto first = s.offers();
    for (const auto& o : first) EXPECT_FALSE(o.empty());
    s.close();
    s.open();  // same day: the saved offers
    EXPECT_EQ(s.offers(), first);
    EXPECT_EQ(s.initEvents(), 1u);
    s.close();
    s.setDate(2027, 1, 1);
    s.open();
    EXPECT_EQ(s.data_->countDay(), 1);
    // The event count proves the new draw; the offers are not compared, since a random draw may
    // repeat.
    EXPECT_EQ(s.initEvents(), 2u);
}

// Every offer says in words what it gives, for how long and at which price.
TEST(DailyMarket, OffersShowTheirItemsDurationsAndPricesInWords) {
    Shop s;
    s.open();
    s.give(s.slot(0), game::kRewardUnlimitedHeart, 3600, MarketChangeItem::Gems, 10);
    s.give(s.slot(1), game::kRewardGem, 5, MarketChangeItem::Coins, 200);
    EXPECT_EQ(s.slot(0).amountText.get()->text(), "60 min");
    EXPECT_EQ(s.slot(0).nameText.get()->text(), "Unlimited Heart Time");
    EXPECT_EQ(s.slot(0).priceText.get()->text(), "10 gems");
    EXPECT_EQ(s.slot(1).priceText.get()->text(), "200 coins");
    game::Pack pack;
    pack.id = "hotel_dailypack_low1";
    pack.items = {static_cast<int32_t>(game::BoostType::Candy)};
    pack.amounts = {2};
    pack.unlimitedHeartTime = 5400;
    auto& slot = *s.market->packItems.at(0).get();
    slot.SetPack(pack);
    s.h.runFor(0.5);
    // The heart time again goes from seconds to minutes, 5400 / 60 = 90, and has its own entry
    // after the item's.
    EXPECT_EQ(slot.entries.at(4).get()->text(), "Yummy Candy x2");
    EXPECT_EQ(slot.entries.at(5).get()->text(), "Unlimited Heart Time 90 min");
}

TEST(DailyMarket, AClassTwoPlayersFourthSlotIsADayWithoutAdsForAnAd) {
    Shop s;
    s.open();
    auto offer = s.slot(3).SavedOffer();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->idItem, game::kRewardNoAds);
    EXPECT_EQ(offer->idItemChange, MarketChangeItem::RewardedAd);
    EXPECT_EQ(s.slot(3).amountText.get()->text(), "1 Day");
    EXPECT_TRUE(s.slot(3).adButton.get()->activeSelf());
    EXPECT_FALSE(s.slot(3).changeButton.get()->activeSelf());
    // The ad-free day is in force once the ad has run, with no reward panel to confirm, and the
    // taken text replaces the amount.
    s.slot(3).btnAds_Onclick();
    s.h.runFor(0.5);
    EXPECT_TRUE(s.slot(3).Taken());
    EXPECT_TRUE(s.data->RemoveAdsInDay());
    EXPECT_TRUE(s.slot(3).takenText.get()->activeSelf());
    EXPECT_FALSE(s.slot(3).amountText.get()->gameObject().activeSelf());
}

TEST(DailyMarket, AClassThreePlayersFourthSlotIsARecordOfTheThreeLists) {
    Shop s;
    // The spending is set before the first opening, because the fourth slot is drawn then and kept
    // for the day.
    engine::Prefs::get().setFloat("total_spended", 1);
    s.open();
    auto offer = s.slot(3).SavedOffer();
    ASSERT_TRUE(offer);
    std::set<int> ids;
    const auto& t = *s.data_->marketData;
    // The draw is random, so the test gathers the pack ids of the three tables and asks for
    // membership, not for one fixed offer.
    for (const auto* list : {&t.arrPackChange1, &t.arrPackChange2, &t.arrPackChange3})
        for (const auto& r : *list) ids.insert(r.idPack);
    EXPECT_TRUE(ids.count(offer->idPack)) << offer->idPack;
}

TEST(DailyMarket, AGemOfferWithoutGemsOpensTheShopAndStillLogsTheAccept) {
    Shop s;
    s.open();
    s.give(s.slot(0), game::kRewardCoin, 100, MarketChangeItem::Gems, 5);
    // Opening has logged the refresh; clearing it leaves the accept as the event at index 0. The
    // fixture set gems to 0, so the price of 5 cannot be paid.
    platform::Analytics::get().clear();
    s.slot(0).btnChange_Onclick();
    s.h.runFor(0.1);
    EXPECT_TRUE(s.machines->Sub2().isInState(game::screens::ShopPanel));
    EXPECT_FALSE(s.slot(0).Taken());
    ASSERT_EQ(s.initEvents(), 1u);
    EXPECT_EQ(platform::Analytics::get().eventsNamed("daily_market")[0].param("market_accept"), "offer2_gem_to_item");
}

TEST(DailyMarket, ACoinOfferIsPaidOnceAndItsRewardComesThroughThePanel) {
    Shop s;
    s.open();
    s.give(s.slot(1), 1000000, 2, MarketChangeItem::Coins, 150);
    s.data->SetCoin(200);
    const int before = s.data->GetBoostQuantity(1000000);
    s.slot(1).btnChange_Onclick();
    s.slot(1).btnChange_Onclick();  // taken: nothing more
    EXPECT_EQ(s.data->Coin(), 50);
    game::RewardPanel* panel = nullptr;
    // The assertion also protects the next line, which uses the pointer. Coins are charged at the
    // click, while the booster is checked after the panel has been received.
    ASSERT_TRUE(s.h.runUntil([&] { panel = s.h.engine().findObjectOfType<game::RewardPanel>(); return panel && panel->IsOpen(); }, 2));
    panel->OnClickReceiveReward();
    EXPECT_EQ(s.data->GetBoostQuantity(1000000), before + 2);
    EXPECT_TRUE(s.slot(1).collectedImage.get()->activeSelf());
}

TEST(DailyMarket, EmptyOfferListsLeaveTheirSlotsEmptyWithoutFailing) {
    Shop s;
    // The messages number the slots from 1, whereas slot(k) counts from 0. They are announced
    // before open(), the call that produces them.
    s.h.expectError("Market: no exchange offers for slot 1; the slot stays empty");
    s.h.expectError("Market: no exchange offers for slot 2; the slot stays empty");
    s.h.expectError("Market: no exchange offers for slot 3; the slot stays empty");
    s.h.expectError("Market: no exchange offers for slot 4; the slot stays empty");
    s.data_->marketData = game::MarketData{};
    s.open();
    for (auto& c : s.market->changeItems) EXPECT_FALSE(c.get()->gameObject().activeSelf());
    // Pack slots do not need the exchange tables, so the first one still shows with marketData
    // empty.
    EXPECT_TRUE(s.market->packItems[0].get()->gameObject().activeSelf());
}

TEST(DailyMarket, APackSlotIsBoundToItsPackAndRecordsThePurchase) {
    Shop s;
    s.open();
    auto* slot = s.market->packItems[0].get();
    auto pack = slot->SavedPack();
    ASSERT_TRUE(pack);
    // rfind limited to position 0 is a prefix test.
    EXPECT_EQ(pack->id.rfind("hotel_dailypack_", 0), 0u) << pack->id;
    EXPECT_EQ(pack->id.find("high"), std::string::npos);  // class 0
    EXPECT_EQ(slot->buyButton.get()->productId, pack->id);
    EXPECT_FALSE(slot->collected.get()->activeSelf());
    EXPECT_TRUE(slot->buyButton.get()->gameObject().activeSelf());
    EXPECT_EQ(slot->gemText.get()->text(), std::to_string(pack->gem) + " gems");
    // Called directly with the bound product id, so the slot's reaction is tested without running
    // a store purchase.
    slot->BuyComplete(pack->id);
    s.h.runFor(0.5);
    EXPECT_TRUE(slot->Bought());
    EXPECT_TRUE(slot->collected.get()->activeSelf());
    EXPECT_FALSE(slot->buyButton.get()->gameObject().activeSelf());
}

}  // namespace

// A stored offer holding no whole numbers (an edited preferences file) is struck off with one line:
// the slot stays empty and nothing can be paid for it; the next day's draw fills it again.
TEST(DailyMarket, AStoredOfferThatCannotBeReadIsDroppedWithOneLine) {
    struct Case {
        const char* stored;
        const char* problem;
    };
    // The faults are a string, a number far beyond int, INT_MAX + 1, and a negative price. The
    // last one fits an int but would raise the balance if it were subtracted, so it needs its own
    // check.
    const Case cases[] = {
        {R"({"idItem":1000000,"amountItem":"x","idItemChange":1,"amountItemChange":10})", "amountItem is no number in range"},
        {R"({"idItem":1e300,"amountItem":2,"idItemChange":1,"amountItemChange":10})", "idItem is no number in range"},
        {R"({"idItem":1000000,"amountItem":2,"idItemChange":1,"amountItemChange":2147483648})",
         "amountItemChange is no number in range"},
        {R"({"idItem":1000000,"amountItem":2,"idItemChange":1,"amountItemChange":-40})", "a negative amount"},
    };
    for (const auto& c : cases) {
        Shop s;
        s.open();
        auto& slot = s.slot(1);
        const std::string key = MarketChangeItem::kSaveKey + std::to_string(slot.idItem);
        s.h.expectError("MarketChangeItem: the stored offer \"" + key + "\" cannot be read (" + c.problem + "); dropped");
        // Written after open(), whose draw would otherwise replace it; Show() then reads the
        // stored text again.
        engine::Prefs::get().setString(key, c.stored);
        s.data->SetCoin(500);
        slot.Show();
        EXPECT_FALSE(slot.gameObject().activeSelf()) << c.stored;
        EXPECT_FALSE(engine::Prefs::get().hasKey(key)) << c.stored;
        // The handler is called although the slot is hidden. With 500 coins at hand, a price of 10
        // could be paid and a price of -40 would give 540, so an unchanged balance shows that no
        // offer was left to act on.
        slot.btnChange_Onclick();
        EXPECT_EQ(s.data->Coin(), 500) << c.stored;
    }
}
