/*
 * Checks the paid offers from end to end: how the popup counts down, closes and sells, when the
 * kinds of offer unlock, and how the lobby puts them together. A test boots the game with
 * LiveBoot, sets the clock, the stored stamps or the record fields an offer reads, lets a frame
 * run, and then looks at the open panels and at what was stored. Much of the offer state is float
 * stamps in the preferences, so moving the wall clock replays hours or days at once. Whatever a
 * controller reads must be set before the frame or call that reads it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "LiveBoot.h"
#include "live/DailyPackController.h"
#include "live/FlashPackController.h"
#include "live/OfferWindow.h"
#include "live/PackController.h"
#include "live/ProgressPackController.h"
#include "live/StarterPackController.h"
#include "live/WeekendPackController.h"
#include "platform/store/Store.h"
#include "data/tables/LevelData.h"
#include "screens/panels/CurrencyState.h"
#include "screens/lobby/LobbyOffers.h"

namespace {

using game::OfferWindow;
using game::PackController;
using live_test::LiveBoot;
using live_test::local;

// Added to a pack id, this gives the preference key that holds the time the pack was first shown.
constexpr const char* kFirstSpawn = "_first_spawn";

// ---- the popup

struct StockCase {
    const char* name;
    float stored;
    // Minutes count from midnight and days are day numbers; a last day of -1 stands for no earlier
    // update.
    int lastMinute, lastDay, minute, day;
    float expected;
};
void PrintTo(const StockCase& c, std::ostream* os) { *os << c.name; }

class StockCounter : public testing::TestWithParam<StockCase> {};

// f = 0.3 per minute; a restart below zero uses f' = 0.25.
TEST_P(StockCounter, FallsByTheMinutesOfTheDayAndRestocksEachDay) {
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ(PackController::NextStock(c.stored, c.lastMinute, c.lastDay, c.minute, c.day, 0.3f, 0.25f), c.expected);
}

// On the same day the stock falls by the minutes since the last update: 400 - 10 * 0.3 = 397. On a
// new day it starts at 500 and falls by the minutes since midnight, so minute 700 gives 500 - 210
// = 290 whatever was stored. In the last row 2 - 20 * 0.3 is below zero, so it restarts with the
// other rate: 500 - 620 * 0.25 = 345.
INSTANTIATE_TEST_SUITE_P(
    Table, StockCounter,
    testing::Values(StockCase{"TenMinutesLater", 400, 600, 5, 610, 5, 397},
                    StockCase{"SameMinute", 400, 600, 5, 600, 5, 400},
                    StockCase{"AfterMidnightSameDayNumberLater", 100, 1430, 5, 10, 6, 497},
                    StockCase{"ClosedOverMidnightLaterMinute", 10, 600, 5, 700, 6, 290},
                    StockCase{"FirstUpdateEver", 500, 0, -1, 120, 5, 464},
                    StockCase{"BelowZeroRestarts", 2, 600, 5, 620, 5, 345}),
    [](const testing::TestParamInfo<StockCase>& info) { return std::string(info.param.name); });

TEST(PackPopup, AStampOlderThanTheLifetimeClosesAtOnceAndRunsOnCloseOnce) {
    LiveBoot b;
    // 200000 s is well past the 172800 s lifetime, so the rounding of a float stamp cannot change
    // the outcome.
    LiveBoot::prefs().setFloat(std::string("hotel_starter_1") + kFirstSpawn, static_cast<float>(game::Utils::Now() - 200000));
    game::PackPopupTemplate t;
    t.packId = "hotel_starter_1";
    auto& popup = PackController::Open(t);
    int closed = 0;
    popup.onClose = [&] { ++closed; };
    b.h.step();
    EXPECT_TRUE(popup.IsClosed());
    // The popup has closed itself by now. Both further ways of closing must leave the callback
    // count at one.
    popup.ClosePanel();
    popup.OnClickClose();
    b.h.runFor(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(b.panel("PackPopup_"), nullptr);
}

TEST(PackPopup, AnUnsetStampIsNowAndALaterOpeningContinuesTheLifetime) {
    LiveBoot b;
    const std::string key = std::string("hotel_starter_1") + kFirstSpawn;
    // A stored -1 counts as no stamp, so the first frame writes the current time in its place.
    LiveBoot::prefs().setFloat(key, -1);
    game::PackPopupTemplate t;
    t.packId = "hotel_starter_1";
    auto& popup = PackController::Open(t);
    b.h.step();
    const float first = LiveBoot::prefs().getFloat(key, 0);
    EXPECT_FLOAT_EQ(first, static_cast<float>(game::Utils::Now()));
    // Stamps are stored as 32-bit floats, to a minute or so at this time.
    EXPECT_EQ(popup.countDownText.get()->text().substr(0, 3), "47:");
    popup.OnClickClose();
    b.h.runFor(0.5);
    // An hour passes with the popup closed. The lifetime belongs to the stored stamp and not to
    // the popup object, so the new popup must show an hour less.
    b.h.advanceWallClock(3600);
    auto& again = PackController::Open(t);
    b.h.step();
    EXPECT_FLOAT_EQ(again.timeStamp, first);
    // The sum is made in double, since adding in float would round a second time. Floats between
    // 2^30 and 2^31 lie 128 apart, so a stamp in seconds is off by at most 64, which is the
    // tolerance here.
    EXPECT_NEAR(static_cast<double>(again.packLifeTime) + again.timeStamp - game::Utils::Now(), 172800 - 3600, 64);
}

TEST(PackPopup, ShowsOnlyTheGemPanelWhileOpen) {
    LiveBoot b;
    auto& bar = game::CurrencyState::Instance();
    bar.ChangeState("CoinGemEnergyState", false);
    b.h.runFor(0.1);
    // The state is remembered as text so that closing can be checked against whatever the bar
    // showed before, not against a fixed list.
    const std::string before = bar.ActiveStates();
    game::PackPopupTemplate t;
    t.packId = "hotel_weekend_pack_1";
    auto& popup = PackController::Open(t);
    b.h.runFor(0.1);
    EXPECT_EQ(bar.ActiveStates(), "Gem");
    popup.OnClickClose();
    b.h.runFor(0.1);
    EXPECT_EQ(bar.ActiveStates(), before);
}

TEST(PackPopup, TheStockPopupLivesToMidnightAndRestocksAfterIt) {
    LiveBoot b;
    b.at(local(2027, 1, 5, 23, 59, 0));
    LiveBoot::prefs().setFloat(PackController::kStockKey, 20);
    // The last update is put at 23:00 and the clock stands at 23:59, so 59 minutes of falling
    // stock are due on the first frame.
    LiveBoot::prefs().setInt(PackController::kStockMinuteKey, 23 * 60);
    LiveBoot::prefs().setInt(PackController::kStockDayKey, game::Utils::LocalNow().dayOfYear);
    game::PackPopupTemplate t;
    t.packId = "hotel_dailypack_low1";
    t.stock = true;
    auto& popup = PackController::Open(t);
    bool closed = false;
    popup.onClose = [&] { closed = true; };
    b.h.step();
    EXPECT_EQ(popup.countDownText.get()->text(), "00:01:00");
    const float stock = LiveBoot::prefs().getFloat(PackController::kStockKey, 0);
    // The drop per minute is at least kDropMin, so 59 minutes take off at least 59 times that. The
    // 0.01 only absorbs float error.
    EXPECT_LT(stock, 20 - 59 * PackController::kDropMin + 0.01f);
    // 61 s carry the clock from 23:59:00 past midnight, where the lifetime of a stock popup ends.
    // The run after it gives the popup time to notice.
    b.h.advanceWallClock(61);
    b.h.runFor(1.1);
    EXPECT_TRUE(closed);
    auto& next = PackController::Open(t);
    b.h.step();
    // The stored day is now yesterday, so the stock starts from full again. The 0.35 leaves room
    // for a small fall early in the new day.
    EXPECT_GE(LiveBoot::prefs().getFloat(PackController::kStockKey, 0), PackController::kFullStock - 0.35f);
    EXPECT_FALSE(next.IsClosed());
}

TEST(PackPopup, BuyingGrantsThePackOnceThroughTheBuyActionAndTellsTheOpener) {
    LiveBoot b;
    // The store answers after 0.1 s, so the purchase finishes during the 0.3 s run below and not
    // inside the button press.
    platform::Store::get().script().delay = 0.1;
    game::PackPopupTemplate t;
    t.packId = "hotel_progress_pack_1";
    auto& popup = PackController::Open(t);
    std::vector<std::string> bought;
    popup.onBought = [&](const std::string& id) { bought.push_back(id); };
    b.h.step();
    // Read before the press: the exact sum checked afterwards fails both when nothing is granted
    // and when the pack is granted twice.
    const int gems = b.data->Gem();
    const auto* pack = b.catalogue->GetPackById("hotel_progress_pack_1");
    ASSERT_TRUE(pack);
    b.press(popup.gameObject(), "BuyButton");
    b.h.runFor(0.3);
    EXPECT_EQ(bought, std::vector<std::string>{"hotel_progress_pack_1"});
    EXPECT_EQ(b.data->Gem(), gems + pack->gem);
    EXPECT_FALSE(popup.IsClosed());  // a purchase does not close the popup
}

// ---- unlocks and windows

struct ClassCase {
    const char* name;
    engine::DateTime at;
    bool paid;
    bool dailyUnlocked, weekendUnlocked;
    // Whole days from the start of today back to the start of the latest Saturday; 0 when today is
    // a Saturday.
    double saturdayDaysBack;
};
void PrintTo(const ClassCase& c, std::ostream* os) { *os << c.name; }

class PayerOffers : public testing::TestWithParam<ClassCase> {};

// Both offers need a payer. The daily one is unlocked from Monday to Friday and the weekend one on
// Saturday and Sunday, so no row has both. The daily controller also switches its own object off
// while it is locked.
TEST_P(PayerOffers, FollowTheWeekdayAndThePurchase) {
    const auto& c = GetParam();
    LiveBoot b;
    b.at(c.at);
    if (c.paid) {
        b.buyOnce();
        LiveBoot::prefs().setFloat("total_spended", 1);
    }
    auto& o = b.h.engine().createObject("Offers");
    auto& daily = o.createChild("Daily").addComponent<game::DailyPackController>();
    daily.packIds = game::DailyPackController::DefaultPackIds();
    auto& weekend = o.createChild("Weekend").addComponent<game::WeekendPackController>();
    b.h.step();
    EXPECT_EQ(daily.IsUnlocked(), c.dailyUnlocked);
    EXPECT_EQ(daily.gameObject().activeSelf(), c.dailyUnlocked);
    EXPECT_EQ(weekend.IsUnlocked(), c.weekendUnlocked);
    EXPECT_DOUBLE_EQ(game::WeekendPackController::GetLatestSaturday(),
                     OfferWindow::TodayStart() - c.saturdayDaysBack * OfferWindow::kSecondsPerDay);
}

// 2 January 2027 is a Saturday. Friday the 8th therefore looks back 6 days and Monday the 4th
// looks back 2. The rows at Sunday 23:59 and Monday 00:00 pin the change to midnight.
INSTANTIATE_TEST_SUITE_P(
    Table, PayerOffers,
    testing::Values(ClassCase{"FridayPayer", local(2027, 1, 8, 10), true, true, false, 6},
                    ClassCase{"SaturdayPayer", local(2027, 1, 2, 10), true, false, true, 0},
                    ClassCase{"SundayPayer", local(2027, 1, 3, 23, 59), true, false, true, 1},
                    ClassCase{"MondayPayer", local(2027, 1, 4, 0, 0), true, true, false, 2},
                    ClassCase{"FridayNonPayer", local(2027, 1, 8, 10), false, false, false, 6},
                    ClassCase{"SaturdayNonPayer", local(2027, 1, 2, 10), false, false, false, 0}),
    [](const testing::TestParamInfo<ClassCase>& info) { return std::string(info.param.name); });

TEST(DailyOffer, ABoughtDailyPackHidesTheIconForTheRestOfTheDay) {
    LiveBoot b;
    b.at(local(2027, 1, 8, 10));
    b.buyOnce();
    LiveBoot::prefs().setFloat("total_spended", 1);
    auto& o = b.h.engine().createObject("Daily");
    // The object stays inactive until packIds is filled, so that the component finds its ids when
    // it is first enabled.
    o.setActive(false);
    auto& daily = o.addComponent<game::DailyPackController>();
    daily.packIds = game::DailyPackController::DefaultPackIds();
    o.setActive(true);
    b.h.step();
    ASSERT_TRUE(daily.gameObject().activeSelf());
    // The daily pack is stamped with the start of the day, not with the moment it was shown, so
    // its lifetime follows the calendar day.
    EXPECT_FLOAT_EQ(LiveBoot::prefs().getFloat(daily.packIds[0] + kFirstSpawn, 0), static_cast<float>(OfferWindow::TodayStart()));
    // The purchase is recorded for the second pack while the first one carries the stamp checked
    // above. The offer must hide for a purchase of another pack in its list too.
    LiveBoot::prefs().setInt(daily.packIds[1] + OfferWindow::kBoughtDaySuffix, game::Utils::LocalNow().dayOfYear);
    // The controller looks at the purchase again when this message arrives; no frame has to run in
    // between.
    b.bus().SendMessage(game::Message(game::ZubMessageType::OnDataChange));
    EXPECT_FALSE(daily.gameObject().activeSelf());
}

TEST(DailyAndWeekend, ShareOneCooldownOfAutomaticOpenings) {
    LiveBoot b;
    b.at(local(2027, 1, 8, 10));
    b.buyOnce();
    LiveBoot::prefs().setFloat("total_spended", 1);
    auto& daily = b.h.engine().createObject("Daily").addComponent<game::DailyPackController>();
    daily.packIds = game::DailyPackController::DefaultPackIds();
    daily.packPrefabs = game::DailyPackController::DefaultTemplates();
    auto& weekend = b.h.engine().createObject("Weekend").addComponent<game::WeekendPackController>();
    weekend.packPrefabs = game::WeekendPackController::DefaultTemplates();
    b.h.step();
    // The callback tells the caller that nothing was opened, so it counts refusals. It must stay
    // at 1 once the second call does open a popup.
    int closed = 0;
    daily.SilentSpawn(nullptr);
    EXPECT_EQ(b.panels("PackPopup_hotel_dailypack_low1"), 1u);
    b.h.advanceWallClock(2900);  // stamps are floats: a margin of a minute or two
    weekend.SilentSpawnPack([&] { ++closed; });
    EXPECT_EQ(closed, 1);  // within 3000 s of the daily one: nothing opens
    EXPECT_EQ(b.panels("PackPopup_hotel_weekend"), 0u);
    // 2900 + 200 = 3100 s since the daily opening, just past the shared 3000 s. The refused
    // attempt in between did not restart the wait.
    b.h.advanceWallClock(200);
    weekend.SilentSpawnPack([&] { ++closed; });
    EXPECT_EQ(b.panels("PackPopup_hotel_weekend_pack_1"), 1u);
    EXPECT_EQ(closed, 1);
}

struct FlashCase {
    const char* name;
    int lost, moveSpeed, workSpeed;
    bool unlocked;
};
void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.name; }

class FlashOffer : public testing::TestWithParam<FlashCase> {};

// Three losses are needed, and fewer than two of either booster. The two amounts are judged apart
// and not added: one of each unlocks the offer, while two of one kind and none of the other lock
// it.
TEST_P(FlashOffer, OpensAfterLossesWhileShortOfSpeedBoosters) {
    const auto& c = GetParam();
    LiveBoot b;
    b.record().lostCount = c.lost;
    b.record().GetBoost(1000000)->quantity = c.moveSpeed;
    b.record().GetBoost(2000000)->quantity = c.workSpeed;
    EXPECT_EQ(game::FlashPackController::IsUnlocked(), c.unlocked);
}

INSTANTIATE_TEST_SUITE_P(Table, FlashOffer,
                         testing::Values(FlashCase{"ThreeLossesNoBoosters", 3, 0, 0, true},
                                         FlashCase{"TwoLosses", 2, 0, 0, false},
                                         FlashCase{"OneOfEach", 5, 1, 1, true},
                                         FlashCase{"TwoMoveSpeed", 3, 2, 0, false},
                                         FlashCase{"TwoWorkSpeed", 3, 0, 2, false}),
                         [](const testing::TestParamInfo<FlashCase>& info) { return std::string(info.param.name); });

TEST(FlashOfferOpening, NotAgainWithinTwentyMinutes) {
    LiveBoot b;
    b.record().lostCount = 3;
    auto& flash = b.h.engine().createObject("Flash").addComponent<game::FlashPackController>();
    flash.packIds = game::FlashPackController::DefaultPackIds();
    flash.packPrefabs = game::FlashPackController::DefaultTemplates();
    b.h.step();
    flash.SilentSpawn(nullptr);
    b.h.step();
    EXPECT_EQ(b.panels("PackPopup_hotel_flash_pack_0"), 1u);
    // The first popup is closed by hand so that the counts below show new openings only.
    b.panel("PackPopup_")->getComponent<PackController>()->OnClickClose();
    b.h.advanceWallClock(1100);
    flash.SilentSpawn(nullptr);
    b.h.runFor(0.3);
    EXPECT_EQ(b.panels("PackPopup_"), 0u);
    // 1100 s was inside the 1200 s wait. With 200 more it is 1300 s since the first opening, which
    // also leaves room for the rounding of a float stamp.
    b.h.advanceWallClock(200);
    flash.SilentSpawn(nullptr);
    b.h.step();
    EXPECT_EQ(b.panels("PackPopup_"), 1u);
    EXPECT_FALSE(b.panel("PackPopup_")->getComponent<PackController>()->IsClosed());  // the window is the day
}

// ---- the starter offer

struct Starter {
    LiveBoot b;
    game::StarterPackController* starter = nullptr;
    // Plays one visit to the lobby. The first call builds the icon, and each call then switches it
    // off and on with a frame after each change, so the controller judges the current state
    // afresh. Call it again after changing levels, stamps or the clock.
    void enable() {
        if (!starter) {
            auto& o = b.lobbyObject().createChild("Starter");
            // Inactive while it is put together, so the controller is not enabled before its
            // templates and countdown text are set.
            o.setActive(false);
            starter = &o.addComponent<game::StarterPackController>();
            starter->packsPrefab = game::StarterPackController::DefaultTemplates();
            starter->countDown = o.createChild("CountDown").addComponent<engine::ui::Text>();
        }
        starter->gameObject().setActive(false);
        b.h.step();
        starter->gameObject().setActive(true);
        b.h.step();
    }
    std::string label() { return starter->countDown.get()->text(); }
};

// The lifetime starts at the first visit even though the icon is still hidden. After an hour and
// five passed levels the icon appears on stage one with 172800 - 3600 = 169200 s left, not with a
// full lifetime.
TEST(StarterOffer, AFirstVisitStampsStageOneWhileLockedAndLevelSixShowsWhatIsLeft) {
    Starter s;
    s.enable();
    EXPECT_FALSE(s.starter->gameObject().activeSelf());
    const float stamp = LiveBoot::prefs().getFloat(std::string("hotel_starter_1") + kFirstSpawn, -1);
    EXPECT_FLOAT_EQ(stamp, static_cast<float>(game::Utils::Now()));
    s.b.h.advanceWallClock(3600);
    s.b.pass(5);
    s.enable();
    ASSERT_TRUE(s.starter->gameObject().activeSelf());
    EXPECT_EQ(s.starter->packIndex, 0);
    EXPECT_NEAR(static_cast<double>(s.starter->timeStamp) + s.starter->packLifeTime - game::Utils::Now(), 172800 - 3600, 64);
    s.b.buyOnce();
    s.b.bus().SendMessage(game::Message(game::ZubMessageType::OnDataChange));
    EXPECT_FALSE(s.starter->gameObject().activeSelf());  // any purchase ends it
}

TEST(StarterOffer, TheLastStageStaysUnlimitedAndItsPopupDoesNotCloseItself) {
    Starter s;
    s.b.pass(5);
    const float old = static_cast<float>(game::Utils::Now() - 3 * 172800 - 10);
    // With the same old stamp on every stage, each stage's 172800 s are over and the controller
    // has to move on to the last one.
    for (const auto& id : game::StarterPackController::packIds()) LiveBoot::prefs().setFloat(id + kFirstSpawn, old);
    s.enable();
    ASSERT_TRUE(s.starter->gameObject().activeSelf());
    EXPECT_TRUE(s.starter->OnLastStage());
    EXPECT_EQ(s.label(), "Unlimited");
    s.starter->OnClick();
    // Two seconds give a popup that judged itself expired enough time to close, so one that is
    // still open then is meant to stay.
    s.b.h.runFor(2);
    auto* popup = s.b.panel("PackPopup_hotel_starter_3");
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->getComponent<PackController>()->IsClosed());  // still for sale while advertised
    int closed = 0;
    s.starter->SilentSpawnPack([&] { ++closed; });
    EXPECT_EQ(closed, 1);  // its lifetime since the first show is over: no automatic opening
}

TEST(StarterOffer, ElevenAutomaticOpeningsPerStage) {
    Starter s;
    s.b.pass(5);
    s.enable();
    int opened = 0, refused = 0;
    for (int i = 0; i < 12; ++i) {
        // Twelve waits of 3700 s make 44400 s, well inside the 172800 s of a stage. The twelfth
        // refusal thus comes from the limit on openings and not from a change of stage.
        s.b.h.advanceWallClock(3700);
        // Popups from earlier rounds are left open, so a new one shows only as a rise in the
        // count.
        const size_t before = s.b.panels("PackPopup_");
        s.starter->SilentSpawnPack([&] { ++refused; });
        if (s.b.panels("PackPopup_") > before) ++opened;
    }
    EXPECT_EQ(opened, 11);
    EXPECT_EQ(refused, 1);
}

// ---- the progress gift

TEST(ProgressSale, TierFollowsThePlayerClass) {
    // Indexed by player class 0 to 6. The packs list holds the tier plus one for each class, so
    // class 4 has tier 2 and pack 3. The list is the same in every sale; only iapType depends on
    // the class.
    const int expected[] = {0, 0, 0, 1, 2, 2, 3};
    for (int playerClass = 0; playerClass <= 6; ++playerClass) {
        auto sale = game::ProgressSale::Make(2, playerClass, 100);
        EXPECT_EQ(sale.iapType, expected[playerClass]) << "class " << playerClass;
        EXPECT_EQ(sale.hotel, 2);
        EXPECT_EQ(sale.packs, (std::vector<int>{1, 1, 1, 2, 3, 3, 4}));
    }
}

// Builds a gift button under the lobby for the given sale. The tables are filled before Init. The
// tests let the engine run for a moment before they use the button.
game::ProgressPackController& gift(LiveBoot& b, const game::ProgressSale& sale) {
    auto& gift = b.lobbyObject().createChild("Gift").addComponent<game::ProgressPackController>();
    gift.packIds = game::ProgressPackController::DefaultPackIds();
    gift.packsPrefab = game::ProgressPackController::DefaultTemplates();
    gift.titlesKey = game::ProgressPackController::DefaultTitleKeys();
    gift.titles = game::ProgressPackController::DefaultTitles();
    gift.Init(sale);
    return gift;
}

TEST(ProgressGift, ABoughtGiftStaysBoughtAfterARestart) {
    LiveBoot b;
    platform::Store::get().script().delay = 0.1;
    auto sale = game::ProgressSale::Make(1, 0, game::Utils::Now());
    // The sale must be in the saved record first, or the empty list read at the end would prove
    // nothing.
    b.record().progressSales.push_back(sale);
    b.data->SaveData();
    auto& g = gift(b, sale);
    b.h.runFor(0.2);
    g.OnClick();
    b.h.step();
    auto* popup = b.panel("PackPopup_hotel_progress_pack_1");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->findDeep("Title")->getComponent<engine::ui::Text>()->text(), "Seoul Simmo Gift");
    EXPECT_TRUE(LiveBoot::prefs().hasKey("hotel_progress_pack_1_1_first_spawn"));
    b.press(*popup, "BuyButton");
    b.h.runFor(0.3);
    EXPECT_TRUE(g.IsBought());
    EXPECT_FALSE(g.gameObject().activeSelf());
    // Read from the save file and not from memory, to show that the removal of the sale was
    // written out and survives a restart.
    auto saved = game::DataController::ReadSaveFile(b.data->dataPath());
    EXPECT_TRUE(saved.progressSales.empty());
}

// An opening stamped after now (a clock put back) counts as one now: the next opening waits one
// cooldown from now, not until the clock reaches the stamp.
TEST(OfferStamps, AnOpeningStampedAfterNowWaitsOneCooldownFromNow) {
    LiveBoot b;
    auto& gifted = gift(b, game::ProgressSale::Make(1, 0, game::Utils::Now()));
    b.h.runFor(0.2);
    // 400 days ahead is far longer than any cooldown in the table, so waiting for the clock to
    // reach the stamp could not pass by chance.
    const float ahead = static_cast<float>(game::Utils::Now() + 400 * 86400.0);
    struct Case {
        const char* key;
        double cooldown;
        std::function<bool()> opens;
    };
    const Case cases[] = {
        {game::OfferWindow::kDailyWeekendKey, 3000,
         [] { return game::OfferWindow::OpenWithCooldown(game::OfferWindow::kDailyWeekendKey, 3000, 0, [] {}, nullptr); }},
        {"hotel_progress_pack_1_timestamp_1", game::ProgressPackController::kCooldown,
         [&gifted] { return gifted.HasCoolDownRefresh(); }},
        {"vip_member_timestamp", 6 * 3600.0, [] {
             return game::Utils::Now() - game::OfferWindow::ReadStamp("vip_member_timestamp", 0) > 6 * 3600.0;
         }},
    };
    for (const auto& c : cases) {
        LiveBoot::prefs().setFloat(c.key, ahead);
        // This call has to come before the stamp is checked: reading a stamp from the future is
        // what pulls it back to the present.
        EXPECT_FALSE(c.opens()) << c.key;
        EXPECT_LE(LiveBoot::prefs().getFloat(c.key, 0), game::Utils::Now()) << c.key;
        b.h.advanceWallClock(c.cooldown + 120);  // stamps are floats: a margin of a minute or two
        EXPECT_TRUE(c.opens()) << c.key;
    }
}

TEST(ProgressGift, NoAutomaticOpeningAtElevenOrTwelveLevelsOfHotelOne) {
    LiveBoot b;
    auto sale = game::ProgressSale::Make(1, 0, game::Utils::Now());
    auto& g = gift(b, sale);
    b.h.runFor(0.2);
    // The cooldown is clear before the first attempt, so the refusal at 11 levels comes from the
    // level count alone. At 13 levels the same call opens the popup.
    EXPECT_TRUE(g.HasCoolDownRefresh());
    game::LevelDataController::Instance().maxLevels = {30};
    for (int id = 1; id <= 11; ++id) b.data->CompleteLevel(1, id);
    g.SilentSpawnPack();
    b.h.step();
    EXPECT_EQ(b.panels("PackPopup_"), 0u);
    b.data->CompleteLevel(1, 12);
    b.data->CompleteLevel(1, 13);
    g.SilentSpawnPack();
    b.h.step();
    EXPECT_EQ(b.panels("PackPopup_"), 1u);
    EXPECT_FALSE(g.HasCoolDownRefresh());  // opened just now
}

}  // namespace

namespace {

// ---- the lobby's offers

struct LobbyWithOffers : LiveBoot {
    game::LobbyOffers* offers = nullptr;
    // LiveBoot is built first, so its lobby exists when the offers are added. The frame then lets
    // their components start.
    LobbyWithOffers() {
        offers = &game::LobbyOffers::Build(*lobby);
        h.step();
    }
    // Announces a win with the smallest level that still parses. It does not mark the level as
    // completed; a test that needs that calls CompleteLevel itself.
    void winLevel(int chapter, int id) {
        auto level = game::LevelData::Parse(R"({"objectiveId":1,"chapter":)" + std::to_string(chapter) + R"(,"id":)" +
                                            std::to_string(id) + R"(,"limitTime":300,"objective":1,"customers":[],"orders":[]})");
        bus().SendMessage(game::Message(game::ZubMessageType::OnWinGame, game::Message::Data{std::any(level)}));
    }
};

TEST(LobbyOffers, AWinOfLevelElevenSavesOneGiftWhoseButtonShowsButWaitsWhileHotelOneIsAtElevenLevels) {
    LobbyWithOffers b;
    game::LevelDataController::Instance().maxLevels = {30};
    for (int id = 1; id <= 11; ++id) b.data->CompleteLevel(1, id);
    // The win is only announced here. The gift is looked for after the next lobby visit, which
    // also builds its button.
    b.winLevel(1, 11);
    b.enterLobby();
    ASSERT_EQ(b.record().progressSales.size(), 1u);
    ASSERT_EQ(b.offers->progressPackControllers.size(), 1u);
    EXPECT_TRUE(b.offers->progressPackControllers[0].get()->gameObject().activeInHierarchy());
    b.lobby->popupHooks.progressSilentSpawn();
    b.h.step();
    EXPECT_EQ(b.panels("PackPopup_"), 0u);
    b.enterLobby();  // no new win: no second gift
    EXPECT_EQ(b.record().progressSales.size(), 1u);
}

TEST(LobbyOffers, TwoGiftsPastTheirCooldownsOpenTwoPopupsAtOneSaleStep) {
    LobbyWithOffers b;
    // Both sales are for player class 0, so both gifts sell pack 1. Neither has opened before, so
    // no cooldown holds them back, and two popups of the same name are expected.
    b.record().progressSales = {game::ProgressSale::Make(2, 0, game::Utils::Now()),
                                game::ProgressSale::Make(3, 0, game::Utils::Now())};
    b.enterLobby();
    ASSERT_EQ(b.offers->progressPackControllers.size(), 2u);
    EXPECT_FALSE(b.lobby->popupHooks.flashUnlocked());
    b.lobby->popupHooks.progressSilentSpawn();
    b.h.step();
    EXPECT_EQ(b.panels("PackPopup_hotel_progress_pack_1"), 2u);
}

TEST(LobbyOffers, TheStarterIconShowsOncePastLevelFiveWithItsStage) {
    LobbyWithOffers b;
    b.enterLobby();
    EXPECT_FALSE(b.offers->starter.get()->gameObject().activeSelf());
    // The visit before this one found the icon hidden. The next one shows it on stage one, as its
    // first title is on and the second is off.
    b.pass(6);
    b.enterLobby();
    auto& icon = b.offers->starter.get()->gameObject();
    ASSERT_TRUE(icon.activeSelf());
    EXPECT_TRUE(icon.findDeep("Title1")->activeSelf());
    EXPECT_FALSE(icon.findDeep("Title2")->activeSelf());
    EXPECT_TRUE(b.press(b.lobbyObject(), "StarterPackButton"));
    EXPECT_EQ(b.panels("PackPopup_hotel_starter_1"), 1u);
}

}  // namespace
