/*
 * Runs the feature table components against small JSON texts and checks what they return, store
 * and log. Most tests follow one order: the texts go into a TableAssets folder, an EngineHarness
 * starts on that folder, and the component is then added to an engine object. Results are read
 * back through the component's getters, through the keys in engine::Prefs and through the harness
 * log. Prefs values that a component should find at its start are therefore set before it is
 * added. Time-dependent tests move the harness wall clock and then run frames.
 */
#include <gtest/gtest.h>

#include "data/tables/BoostDataController.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/MarketDataController.h"
#include "data/PassHelperController.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/tables/SkinDataController.h"
#include "data/tables/SpinDataController.h"
#include "data/Utils.h"
#include "data/tables/VipMemberData.h"
#include "engine/storage/Prefs.h"
#include "support/EngineHarness.h"
#include "TableAssets.h"

using namespace game;
using testing_support::EngineHarness;

namespace {

// Only the chapter and the id are filled in; the other fields keep their defaults.
LevelData levelAt(int chapter, int id) {
    LevelData l;
    l.chapter = chapter;
    l.id = id;
    return l;
}

}  // namespace

TEST(BoostTable, UnlockLevelsAgainstTheLatestLevel) {
    tables_test::TableAssets assets;
    // An unlock text is chapter, underscore, level, so "2_5" means level 5 of chapter 2. The
    // second text has no such form, yet its entry is still loaded and counts towards the size of
    // 2.
    assets.write("boost_data.json", R"({"boosts":[{"id":1000000,"unlock":"2_5","name":"Speed"},{"id":2000000,"unlock":"oops"}]})");
    assets.writeHotel(2, 10, "Lodge");
    EngineHarness h(assets.str());
    auto& object = h.engine().createObject("tables");
    // Source of the hotel name in the unlock message. Hotel number 2 matches the chapter part of
    // "2_5".
    object.addComponent<HotelDataController>();
    auto& boosts = object.addComponent<BoostDataController>();
    ASSERT_EQ(boosts.Boosts().size(), 2u);
    struct Case { int chapter, id; bool unlocked; };
    // The chapter decides before the level: 1_30 stays locked although 30 is above 5, and 3_1 is
    // open although 1 is below 5. Within chapter 2 the bound is inclusive, so 2_5 itself unlocks.
    for (auto c : {Case{1, 30, false}, Case{2, 4, false}, Case{2, 5, true}, Case{2, 6, true}, Case{3, 1, true}}) {
        auto latest = levelAt(c.chapter, c.id);
        EXPECT_EQ(boosts.IsBoostUnlocked(1000000, &latest), c.unlocked) << c.chapter << "_" << c.id;
    }
    auto late = levelAt(9, 9);
    EXPECT_FALSE(boosts.IsBoostUnlocked(2000000, &late));  // malformed unlock text
    EXPECT_FALSE(boosts.IsBoostUnlocked(3000000, &late));  // no entry
    EXPECT_EQ(boosts.GetBoostData(3000000), nullptr);
    // Only 1000000 is counted. The malformed entry is left out even at 9_9, so a bad text locks a
    // boost rather than opening it.
    EXPECT_EQ(boosts.UnlockedBoosts(&late).size(), 1u);
    EXPECT_EQ(boosts.GetBoostUnlockMessage(1000000), "Unlock at Level 5 of Lodge.");
    // With no readable level or chapter both placeholders become empty, which leaves two spaces
    // after "Level" and one before the full stop.
    EXPECT_EQ(boosts.GetBoostUnlockMessage(2000000), "Unlock at Level  of .");
    // Each occurrence of a placeholder is replaced, not just the first, and an empty argument
    // simply vanishes.
    EXPECT_EQ(BoostDataController::FormatUnlockMessage("L{0} in {1}, {0}", "7", ""), "L7 in , 7");
    EXPECT_EQ(BoostSlot(BoostType::Candy), 5);
}

// The level number comes from the boost's own text and the name from the hotel table, so "3_2"
// still yields level 2 when no hotel table is registered.
TEST(BoostTable, UnlockMessageWithoutTheHotelHasAnEmptyName) {
    tables_test::TableAssets assets;
    assets.write("boost_data.json", R"({"boosts":[{"id":4000000,"unlock":"3_2"}]})");
    EngineHarness h(assets.str());
    auto& boosts = h.engine().createObject("tables").addComponent<BoostDataController>();
    EXPECT_EQ(boosts.GetBoostUnlockMessage(4000000), "Unlock at Level 2 of .");
}

TEST(HelpTable, EntriesByLossCount) {
    tables_test::TableAssets assets;
    // Ids are loss counts. Id 2 is absent, which separates a gap inside the table from a count
    // beyond its end.
    assets.write("guarantee_pass_data.json", R"({"passHelpers":[{"id":0},{"id":1,"speedMult":5},{"id":3,"maxQueue":3},
        {"id":4,"workTimeMult":20,"greenTimePlus":4,"orderIntervalPlus":2}]})");
    EngineHarness h(assets.str());
    auto& help = h.engine().createObject("tables").addComponent<PassHelperController>();
    EXPECT_EQ(help.GetHelperData(1)->speedMult, 5);
    EXPECT_EQ(help.GetHelperData(3)->maxQueue, 3);
    EXPECT_EQ(help.GetHelperData(4)->workTimeMult, 20);
    // A count past the last entry falls back to that entry: 6 losses are served by id 4, and the
    // next check shows it is the same object and not a copy.
    EXPECT_EQ(help.GetHelperData(6)->greenTimePlus, 4);
    EXPECT_EQ(help.GetHelperData(6), help.GetHelperData(4));
    // A gap is not filled from its neighbours. Callers get null for it, as for a negative count,
    // and must check before reading a field.
    EXPECT_EQ(help.GetHelperData(2), nullptr);
    EXPECT_EQ(help.GetHelperData(-1), nullptr);
    EXPECT_TRUE(h.log().contains("no entry for 2 losses"));
}

TEST(PlayerClass, ThresholdsAreStrict) {
    PlayerClassifyData data;  // defaults [15, 40] and [10, 20, 50]
    struct Case { float spent; int passed; int cls; };
    // Spending outranks progress: with nothing spent the passed levels give classes 0 to 2, while
    // any amount above zero starts at class 3 whatever the levels are. That is why 10 spent with
    // 99 passed is still 3. A value equal to a threshold stays in the lower class, so 15 passed
    // gives 0 and 16 gives 1.
    for (auto c : {Case{0, 0, 0}, Case{0, 15, 0}, Case{0, 16, 1}, Case{0, 40, 1}, Case{0, 41, 2}, Case{0.01f, 0, 3},
                   Case{10, 99, 3}, Case{10.5f, 0, 4}, Case{20, 0, 4}, Case{20.5f, 0, 5}, Case{50, 0, 5}, Case{50.01f, 0, 6}})
        EXPECT_EQ(data.Classify(c.spent, c.passed), c.cls) << c.spent << " " << c.passed;
    data.moneyThresholds = {1};  // a short table keeps the defaults for the missing entries
    // 5 is above the replaced first threshold of 1 but not above the default second one of 20,
    // hence class 4; with the default 10 in first place it would be 3. The 60 below also passes
    // the default third threshold of 50.
    EXPECT_EQ(data.Classify(5, 0), 4);
    EXPECT_EQ(data.Classify(60, 0), 6);
}

TEST(PlayerClass, LoadsTheTableAndPicksTheClassEntries) {
    tables_test::TableAssets assets;
    // Both lists are indexed by player class. Four entries cover classes 0 to 3, and the empty
    // objects keep the paid entry at index 3.
    assets.write("player_classify_data.json", R"({"levelThresholds":[1,2],"moneyThresholds":[10,20,50],
      "adsSettingsCollection":[{"adsSettings":[{"adsName":"heart","adsQuota":3,"adsCooldown":60}]},{},{},{"adsSettings":[{"adsName":"paid"}]}],
      "adsFullConditions":[{"chapter":1,"level":9},{},{},{"winThreshold":7}]})");
    EngineHarness h(assets.str());
    auto& classify = h.engine().createObject("tables").addComponent<PlayerClassifyController>();
    // Adding the component does not read the table; LoadData has to be called first.
    EXPECT_FALSE(classify.IsLoaded());
    classify.LoadData();
    ASSERT_TRUE(classify.IsLoaded());
    // A short list is reported but does not make the load fail.
    EXPECT_TRUE(h.log().contains("fewer than 7 ad entries"));
    EXPECT_EQ(classify.GetPlayerClassifyLevel(), 0);
    EXPECT_EQ(classify.GetAdsSettings().adsSettings.at(0).adsQuota, 3);
    EXPECT_EQ(classify.GetAdsFullCondition().level, 9);
    // The class is worked out again from Prefs at each call, so a changed amount takes effect
    // without another LoadData. 5 is above 0 and not above 10, which gives class 3.
    engine::Prefs::get().setFloat("total_spended", 5);
    EXPECT_EQ(classify.GetPlayerClassifyLevel(), 3);
    EXPECT_EQ(classify.GetAdsSettings().adsSettings.at(0).adsName, "paid");
    // The "paid" entry names no cooldown, so the field keeps its default of 1800.
    EXPECT_EQ(classify.GetAdsSettings().adsSettings.at(0).adsCooldown, 1800);
    EXPECT_EQ(classify.GetAdsFullCondition().winThreshold, 7);
    engine::Prefs::get().setFloat("total_spended", 99);
    EXPECT_EQ(classify.GetPlayerClassifyLevel(), 6);
    EXPECT_EQ(classify.GetAdsFullCondition().level, 13);  // no entry for class 6: defaults
}

TEST(VipSale, WindowTable) {
    tables_test::TableAssets assets;
    EngineHarness h(assets.str());
    auto& vip = h.engine().createObject("vip").addComponent<VipMemberData>();
    // One reading of the clock is used for the stored starts, the checks and the comparisons, so
    // that a restarted window can be matched to it.
    const double now = Utils::Now();
    EXPECT_EQ(vip.timeStartSale(), std::to_string(static_cast<long long>(now)));  // fresh install: opened now
    struct Case { double daysAgo; bool open; bool restarted; };
    // The window lasts two days. A start one day old is still open and is kept, starts 2.5 and 3
    // days old are closed and also kept, and starts 7.5 and 8 days old open a new window whose
    // start is now.
    for (auto c : {Case{3, false, false}, Case{8, true, true}, Case{1, true, false}, Case{7.5, true, true}, Case{2.5, false, false}}) {
        const double start = now - c.daysAgo * 86400;
        vip.SetTimeStartSale(std::to_string(start));
        // Taken as text so that the closed and still open cases can show that a check leaves the
        // stored start untouched.
        const std::string before = vip.timeStartSale();
        EXPECT_EQ(vip.CheckSaleOff(now), c.open) << c.daysAgo;
        if (c.restarted) {
            EXPECT_DOUBLE_EQ(vip.StartStamp(), now) << c.daysAgo;
        } else {
            EXPECT_EQ(vip.timeStartSale(), before) << c.daysAgo;
        }
    }
    vip.SetTimeStartSale("not a number");
    EXPECT_TRUE(vip.CheckSaleOff(now));  // reads as 0: a new window opens
    EXPECT_DOUBLE_EQ(vip.StartStamp(), now);
}

// A start the clock has not reached (a clock put back) is stored again as now, and a text that is no
// finite number reads as 0: either way a window of its full length runs from now.
TEST(VipSale, AStartAfterNowOrNoNumberOpensAFullWindowFromNow) {
    tables_test::TableAssets assets;
    EngineHarness h(assets.str());
    auto& vip = h.engine().createObject("vip").addComponent<VipMemberData>();
    const double now = Utils::Now();
    struct Case { std::string stored; bool unreadable; };
    // "1e308" is finite and therefore a valid start far in the future, with no log line. "1e999"
    // overflows a double, "12abc" has trailing characters, and "inf" and "nan" are not finite, so
    // all of these count as unreadable.
    for (const auto& c : {Case{std::to_string(now + 30 * 86400), false}, Case{"1e308", false}, Case{"inf", true},
                          Case{"nan", true}, Case{"-inf", true}, Case{"1e999", true}, Case{"12abc", true}}) {
        vip.SetTimeStartSale(c.stored);
        EXPECT_TRUE(vip.CheckSaleOff(now)) << c.stored;
        EXPECT_DOUBLE_EQ(vip.StartStamp(), now) << c.stored;
        // The countdown field is brought up to date by a frame, so one must run before it is read.
        h.step();
        EXPECT_GT(vip.timeCountDown, 0) << c.stored;
        EXPECT_LE(vip.timeCountDown, vip.timeSaleOff) << c.stored;
        // The message contains the stored text, which keeps the cases apart in the shared log. The
        // count of one also shows that repeated reads of the same bad text do not log it again.
        EXPECT_EQ(h.log().count("VipMemberData: unreadable sale start \"" + c.stored + "\", read as 0"), c.unreadable ? 1u : 0u)
            << c.stored;
    }
}

TEST(VipSale, CountdownFollowsTheWallClockAndChecksAgainAtZero) {
    tables_test::TableAssets assets;
    EngineHarness h(assets.str());
    // The window is 172800 seconds, so a start 172790 seconds ago leaves 10. It is stored before
    // the component is added, which then finds a running sale.
    engine::Prefs::get().setString(VipMemberData::kStartKey, std::to_string(Utils::Now() - 172800 + 10));
    auto& vip = h.engine().createObject("vip").addComponent<VipMemberData>();
    ASSERT_TRUE(vip.IsCountingDown());
    h.step();
    EXPECT_NEAR(vip.timeCountDown, 10, 0.1);
    h.engine().setTimeScale(0);  // the countdown reads the wall clock, also during a pause
    // 10 seconds less 6 leaves the 4 expected below, even with the time scale at 0.
    h.advanceWallClock(6);
    h.step();
    EXPECT_NEAR(vip.timeCountDown, 4, 0.1);
    const std::string start = vip.timeStartSale();
    // Goes one second past the 4 that were left. The end is noticed while frames run, so the test
    // waits for it instead of reading the state at once.
    h.advanceWallClock(5);
    ASSERT_TRUE(h.runUntil([&] { return !vip.IsCountingDown(); }, 1));
    EXPECT_EQ(vip.timeCountDown, 0);
    EXPECT_EQ(vip.timeStartSale(), start);  // 2 days in: the window is over, no new one yet
}

TEST(SpinTable, CountResetsOnANewDayOnly) {
    tables_test::TableAssets assets;
    assets.write("spin_packs.json", R"({"packs":[{"id":"a","gem":5},{"id":"b","coin":100}]})");
    {
        EngineHarness h(assets.str());
        const int today = Utils::LocalNow().dayOfYear;
        // The stored day equals today when the component is added, so the count of 3 survives. Any
        // other day number here would be a new day.
        engine::Prefs::get().setInt(SpinDataController::kDayKey, today);
        engine::Prefs::get().setInt(SpinDataController::kCountKey, 3);
        auto& spin = h.engine().createObject("spin").addComponent<SpinDataController>();
        EXPECT_EQ(spin.countSpinInDay(), 3);  // same day: kept
        ASSERT_TRUE(spin.spinPacks);
        EXPECT_EQ(spin.spinPacks->packs.size(), 2u);
        EXPECT_GT(spin.TimeCountDown(), 0);
        // A day number that differs from the stored one clears the count and becomes the stored
        // day. The second call with the same number finds no change and leaves the 2 alone.
        spin.ResetOnNewDay(today + 1);
        EXPECT_EQ(spin.countSpinInDay(), 0);
        EXPECT_EQ(spin.CountDay(), today + 1);
        spin.SetCountSpinInDay(2);
        spin.ResetOnNewDay(today + 1);
        EXPECT_EQ(spin.countSpinInDay(), 2);
    }
}

TEST(MarketTable, DailyPackIdsAndPools) {
    tables_test::TableAssets assets;
    // Only the first list is given. The others load as empty lists and do not make the table
    // invalid.
    assets.write("market_data.json", R"({"arrPackChange1":[{"idPack":1,"idItem":0,"amountItem":[100,200],"idItemChange":1,"amountItemChange":[5]}]})");
    EngineHarness h(assets.str());
    auto& market = h.engine().createObject("market").addComponent<MarketDataController>();
    ASSERT_TRUE(market.marketData);
    ASSERT_EQ(market.marketData->arrPackChange1.size(), 1u);
    EXPECT_EQ(market.marketData->arrPackChange1[0].amountItem, (std::vector<int>{100, 200}));
    EXPECT_TRUE(market.marketData->arrPackChange4.empty());
    market.dailyPackPrefix = "p_";
    // An id is the prefix, a tier word chosen by the first argument, and the second argument: 0
    // and 1 give "p_" + "super" + "1". A first argument outside the known tiers, such as 7, yields
    // the bare prefix without the number.
    EXPECT_EQ(market.DailyPackId(0, 1), "p_super1");
    EXPECT_EQ(market.DailyPackId(2, 5), "p_medium5");
    EXPECT_EQ(market.DailyPackId(3, 2), "p_high2");
    EXPECT_EQ(market.DailyPackId(7, 5), "p_");
    EXPECT_EQ(market.getPackDaily(2, 5), nullptr);  // no catalogue registered
    EXPECT_TRUE(market.IsUnlock());
    market.SetCountDay(12);
    EXPECT_EQ(market.countDay(), 12);
}

TEST(GiftBoxes, ClaimMarksAndTableJson) {
    tables_test::TableAssets assets;
    assets.write("gift_box_data.json", R"({"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[{"levelBonus":5,
        "arrGiftBoxBonus":[{"idBonus":0,"amount":150},{"idBonus":1,"amount":3}]}]}]})");
    EngineHarness h(assets.str());
    auto& boxes = h.engine().createObject("boxes").addComponent<GiftBoxData>();
    ASSERT_TRUE(boxes.giftBoxDatas);
    ASSERT_TRUE(boxes.giftBoxDatas->Hotel(1));
    EXPECT_EQ(boxes.giftBoxDatas->Hotel(1)->arrGiftBoxModel[0].arrGiftBoxBonus[0].amount, 150);
    // Hotels are found by idHotel and not by position: the only entry sits at index 0 but answers
    // to 1. An unlisted hotel gives null.
    EXPECT_EQ(boxes.giftBoxDatas->Hotel(2), nullptr);
    // The output is compared character by character, so member order and the absence of spaces are
    // part of the expected result.
    EXPECT_EQ(boxes.giftBoxDatas->ToJson(),
              R"({"arrGiftBoxHotel":[{"idHotel":1,"arrGiftBoxModel":[{"levelBonus":5,"arrGiftBoxBonus":[{"idBonus":0,"amount":150},{"idBonus":1,"amount":3}]}]}]})");
    EXPECT_FALSE(boxes.isClaim(1, 5));
    boxes.SetHaveClaim(1, 5);
    EXPECT_TRUE(boxes.isClaim(1, 5));
    // The key joins hotel and level, so each level's box has its own mark. Marks stored under a
    // different key format would read as unclaimed.
    EXPECT_EQ(engine::Prefs::get().getInt("IsClaimGiftBox_1_5"), 1);
    boxes.updateCountClaim(1, 4);
    EXPECT_EQ(engine::Prefs::get().getInt("CountClaim_GiftBox_1"), 4);
}

TEST(Outfits, WornOutfitAndPreferences) {
    tables_test::TableAssets assets;
    // Outfit 2 has bonuses and outfit 0 has none, so the coinBonus of 0 below shows that the data
    // follows the worn outfit and not the chosen one.
    assets.write("skin_data.json",
                 R"({"arrSkin":[{"idSkin":0},{"idSkin":2,"movementBonus":15,"coinBonus":10,"arrStat":[15,10,10,2]},{"idSkin":1}]})");
    EngineHarness h(assets.str());
    auto& skins = h.engine().createObject("skins").addComponent<SkinDataController>();
    // With nothing stored in Prefs, all three choices start at 2.
    EXPECT_EQ(skins.SkinSelect(), 2);
    EXPECT_EQ(skins.SkinMaleSelect(), 2);
    EXPECT_EQ(skins.SkinFemaleSelect(), 2);
    // Uniform 2 is chosen but not owned (no save here owns anything): the starter uniform is worn.
    EXPECT_EQ(skins.WornSkin(), 0);
    ASSERT_TRUE(skins.GetCurrentSkinData());
    EXPECT_EQ(skins.GetCurrentSkinData()->idSkin, 0);
    EXPECT_EQ(skins.GetCurrentSkinData()->coinBonus, 0);
    // The choice is written to Prefs straight away and is not checked against the table, which has
    // no outfit 7.
    skins.SetSkinSelect(7);
    EXPECT_EQ(engine::Prefs::get().getInt("SkinSelect"), 7);
    skins.SetSkinMaleSelect(1);
    skins.SetSkinFemaleSelect(0);
    EXPECT_EQ(engine::Prefs::get().getInt("SkinMaleSelect"), 1);
    EXPECT_EQ(engine::Prefs::get().getInt("SkinFemaleSelect"), 0);
    EXPECT_FALSE(skins.CheckUnlockUseSkin(1));  // no save loaded
    // Ownership is kept in the save, so without one the call only leaves a log line.
    skins.UnlockUseSkin(1);
    EXPECT_TRUE(h.log().contains("the save is not loaded"));
}

namespace {

// Every feature table registered against one assets folder.
struct AllFeatureTables {
    // The components belong to the engine object and the pointers are borrowed, so this struct
    // must not outlive the harness.
    explicit AllFeatureTables(EngineHarness& h) {
        auto& object = h.engine().createObject("tables");
        boosts = &object.addComponent<BoostDataController>();
        help = &object.addComponent<PassHelperController>();
        classify = &object.addComponent<PlayerClassifyController>();
        // The one table here that needs an explicit load; it has to run before the checks on its
        // log line and loaded state.
        classify->LoadData();
        skins = &object.addComponent<SkinDataController>();
        spin = &object.addComponent<SpinDataController>();
        market = &object.addComponent<MarketDataController>();
        gifts = &object.addComponent<GiftBoxData>();
    }
    BoostDataController* boosts;
    PassHelperController* help;
    PlayerClassifyController* classify;
    SkinDataController* skins;
    SpinDataController* spin;
    MarketDataController* market;
    GiftBoxData* gifts;
};

}  // namespace

TEST(BadTableTexts, MissingEmptyAndMalformedTextsAreLoggedOnceAndTheGameGoesOn) {
    const char* names[] = {"boost_data", "guarantee_pass_data", "player_classify_data", "skin_data", "spin_packs",
                           "market_data", "gift_box_data"};
    struct Variant { const char* label; const char* text; };  // null text: no asset
    // The same text goes to all seven files. The "wrong types" object therefore carries a badly
    // typed member for each table, so that each component meets one of its own.
    for (auto v : {Variant{"missing", nullptr}, Variant{"empty", ""}, Variant{"not json", "{\"boosts\":["},
                   Variant{"not an object", "[1,2]"}, Variant{"wrong types", R"({"boosts":7,"passHelpers":"x","levelThresholds":"x",
                   "arrSkin":{},"packs":5,"arrPackChange1":3,"arrGiftBoxHotel":true})"}}) {
        SCOPED_TRACE(v.label);
        tables_test::TableAssets assets;
        if (v.text)
            for (auto* name : names) assets.write(std::string(name) + ".json", v.text);
        // A fresh harness per variant starts with an empty log, which the counts of one below rely
        // on.
        EngineHarness h(assets.str());
        // Announced before the components are added, because the help table reports its failures
        // as errors. A variant can produce just one of the five messages about the text, so these
        // calls permit an error and do not demand it.
        h.expectError("PassHelperController: no text (built-in asset \"guarantee_pass_data\" is missing)");
        h.expectError("PassHelperController: the help table has no entry for 0 losses");
        h.expectError("PassHelperController: the help table has no entry for 1 losses");
        h.expectError("PassHelperController: the help table has no entry for 2 losses");
        h.expectError("PassHelperController: the help table has no entry for 3 losses");
        h.expectError("PassHelperController: the help table has no entry for 4 losses");
        h.expectError("PassHelperController: the built-in text is empty");
        h.expectError("PassHelperController: the built-in text does not parse: help table is not valid JSON");
        h.expectError("PassHelperController: the built-in text does not parse: help table is not a JSON object");
        h.expectError("PassHelperController: the built-in text does not parse: member \"passHelpers\" is not an array");
        AllFeatureTables t(h);
        EXPECT_TRUE(t.boosts->Boosts().empty());
        EXPECT_FALSE(t.classify->IsLoaded());
        EXPECT_EQ(t.classify->GetPlayerClassifyLevel(), 0);  // default thresholds stay in force
        EXPECT_EQ(t.classify->GetAdsFullCondition().level, 13);
        // After a failed load the table pointer stays null instead of pointing to an empty table,
        // so callers have to test it. The boost list above is simply empty.
        EXPECT_FALSE(t.skins->skinData);
        EXPECT_EQ(t.skins->GetCurrentSkinData(), nullptr);
        EXPECT_FALSE(t.spin->spinPacks);
        EXPECT_FALSE(t.market->marketData);
        EXPECT_FALSE(t.gifts->giftBoxDatas);
        EXPECT_EQ(t.help->GetHelperData(0), nullptr);
        // The getters above ran after the failed load, so a count of one shows that a failure is
        // not logged again on access. The help table is not in this list because it also logs for
        // each loss count it cannot serve.
        for (auto* name : {"BoostDataController", "PlayerClassifyController", "SkinDataController", "SpinDataController",
                           "MarketDataController", "GiftBoxData"})
            EXPECT_EQ(h.log().count(std::string(name) + ":"), 1u) << name;
        h.runFor(0.5);  // frames go on
    }
}

#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"

TEST(Outfits, LegacyUnlockMarksApplyOnceTheSaveHasLoaded) {
    EngineHarness h;  // shipped tables
    // Marks are stored before the components exist. Only a non-zero mark means owned: outfit 1
    // ends up unlocked and outfit 2, marked 0, does not.
    engine::Prefs::get().setInt("UnlockUseSkin_1", 1);
    engine::Prefs::get().setInt("UnlockUseSkin_2", 0);
    auto& object = h.engine().createObject("services");
    object.addComponent<MessageManager>();
    object.addComponent<HotelDataController>();
    object.addComponent<BoostDataController>();  // the tables the save's merge reads
    object.addComponent<GiftBoxData>();
    object.addComponent<LevelDataController>();
    object.addComponent<PlayerClassifyController>();
    auto& skins = object.addComponent<SkinDataController>();  // registers before the save loads
    auto& data = object.addComponent<DataController>();
    // Loading completes as time passes, so the clock moves in steps of 0.1 for at most 30 rounds,
    // about 3 seconds, and stops early once the save is there.
    for (int i = 0; i < 30 && !data.IsLoaded(); ++i) h.advanceWallClock(0.1);
    bool loaded = data.IsLoaded();
    // Runs before the assertion on loaded, which would end the test: if loading fails, the logged
    // warnings are already reported. A warning also fails the test when loading succeeds.
    for (const auto& line : h.log().lines()) if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << line.text;
    ASSERT_TRUE(loaded);
    // Gives the components a frame after loading before the applied marks are checked.
    h.step();
    EXPECT_EQ(std::count(data.gameData().skins.begin(), data.gameData().skins.end(), 1), 1);
    EXPECT_TRUE(skins.CheckUnlockUseSkin(1));
    EXPECT_FALSE(skins.CheckUnlockUseSkin(2));
    // The unlock appends without looking for an existing entry, so outfit 1 is then listed twice.
    // The length of the list is therefore not the number of different outfits owned.
    skins.UnlockUseSkin(1);  // no duplicate test
    EXPECT_EQ(std::count(data.gameData().skins.begin(), data.gameData().skins.end(), 1), 2);
}
