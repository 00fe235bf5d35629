/*
 * Loads the shipped game tables through their controllers and cross-checks the records: ids,
 * unlock levels, prices, texts and packs. The fixture puts the controllers on one object of a
 * fresh engine, and the tests then follow ids from one table to the next, such as from a level's
 * guest to its room or from an order to its ingredient. Which rooms have two seats does not come
 * from a controller; it is parsed straight from the hotel's scene file. The tests only read the
 * tables, so they do not depend on each other or on their order.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "data/tables/BoostDataController.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelDataController.h"
#include "data/tables/MarketDataController.h"
#include "data/PassHelperController.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/tables/SkinDataController.h"
#include "data/tables/SpinDataController.h"
#include "data/tables/VipMemberData.h"
#include "engine/storage/Localization.h"
#include "engine/storage/Resources.h"
#include "live/IAPPackController.h"
#include "data/tables/Packs.h"
#include "simulation/SceneLayout.h"
#include "support/EngineHarness.h"

using namespace game;
using testing_support::EngineHarness;

namespace {

// Item ids of the shipped content: hotel * 10000 + kind * 100 + number.
int kindOf(int id) { return id / 100 % 100; }
// The rooms of a hotel's scene that have a second seat.
std::set<int> doubleRooms(const std::string& sceneName) {
    // A scene file that cannot be opened raises no error here: the text stays empty and Parse is
    // handed an empty string.
    std::ifstream in(std::string(HOTEL_ASSETS_DIR) + "/" + SceneLayout::AssetPath(sceneName));
    std::stringstream text;
    text << in.rdbuf();
    std::set<int> doubles;
    // The range binds to a member of the returned layout, so a layout returned by value stays
    // alive until the loop ends.
    for (const auto& room : SceneLayout::Parse(text.str()).rooms)
        if (room.isDoubleTable) doubles.insert(room.id);
    return doubles;
}

// The values are the kind part of an item id. With id 21203, kindOf computes 21203 / 100 = 212 and
// 212 % 100 = 12, which is Kitchen, in hotel 2. The station kinds run without a gap from Desk (10)
// to Taxi (24), and a test below loops over that range, so a new station kind has to keep the run
// unbroken and stay inside it.
enum Kind { Room = 1, Ingredient = 2, Desk = 10, CleanRoom, Kitchen, Topping, Cheese, Kebab, Water, WaterManual,
            PreCheckIn, WelcomeGate, FlowerGarden, SouvenirStall, SouvenirRefill, FloatStorage, Taxi };

// GoogleTest builds a new fixture for each test, so the tables are loaded afresh each time. The
// raw pointers own nothing: they refer to components of the engine held by the harness and must
// not be used after it is gone.
class ShippedContent : public ::testing::Test {
protected:
    ShippedContent() {
        auto& object = harness.engine().createObject("tables");
        hotels = &object.addComponent<HotelDataController>();
        levels = &object.addComponent<LevelDataController>();
        boosts = &object.addComponent<BoostDataController>();
        help = &object.addComponent<PassHelperController>();
        classify = &object.addComponent<PlayerClassifyController>();
        skins = &object.addComponent<SkinDataController>();
        spin = &object.addComponent<SpinDataController>();
        market = &object.addComponent<MarketDataController>();
        gifts = &object.addComponent<GiftBoxData>();
        vip = &object.addComponent<VipMemberData>();
        // This is the one table with an explicit load call here; the first test's IsLoaded check
        // comes after it.
        classify->LoadData();
    }
    // Being a member, the harness is complete before the constructor body runs, which needs its
    // engine to create the object.
    EngineHarness harness;
    HotelDataController* hotels;
    LevelDataController* levels;
    BoostDataController* boosts;
    PassHelperController* help;
    PlayerClassifyController* classify;
    SkinDataController* skins;
    SpinDataController* spin;
    MarketDataController* market;
    GiftBoxData* gifts;
    VipMemberData* vip;
};

}  // namespace

// The log is read before the tables: a single line at Warning level or above fails the test and
// prints its text, even if the controller still ended up with usable data. The ASSERT lines stand
// before each use of a pointer or optional that could be empty, so a missing table ends the test
// with a message instead of a crash.
TEST_F(ShippedContent, EveryTableLoadsThroughItsController) {
    for (const auto& line : harness.log().lines())
        EXPECT_LT(line.level, engine::LogLevel::Warning) << line.text;
    ASSERT_GE(hotels->hotelsData.size(), 3u);
    // One level count per hotel, so the two lists have to grow together when a hotel is added.
    ASSERT_EQ(levels->maxLevels.size(), hotels->hotelsData.size());
    for (int n : levels->maxLevels) EXPECT_GE(n, 30);
    EXPECT_EQ(boosts->Boosts().size(), 5u);
    // Loss counts 0 to 6 each need a help entry, zero losses included.
    for (int lost = 0; lost <= 6; ++lost) EXPECT_NE(help->GetHelperData(lost), nullptr) << lost;
    EXPECT_TRUE(classify->IsLoaded());
    EXPECT_GE(classify->Data().adsSettingsCollection.size(), 7u);
    EXPECT_GE(classify->Data().adsFullConditions.size(), 7u);
    ASSERT_TRUE(skins->skinData);
    EXPECT_NE(skins->GetCurrentSkinData(), nullptr);  // the default worn outfit exists
    ASSERT_TRUE(spin->spinPacks);
    EXPECT_GE(spin->spinPacks->packs.size(), 6u);
    ASSERT_TRUE(market->marketData);
    EXPECT_FALSE(market->marketData->arrPackChange1.empty());
    EXPECT_FALSE(market->marketData->arrPackChange2.empty());
    EXPECT_FALSE(market->marketData->arrPackChange3.empty());
    ASSERT_TRUE(gifts->giftBoxDatas);
    // Gift boxes are looked up by hotel id, so a new hotel also needs its own gift box record.
    for (const auto& hotel : hotels->hotelsData) EXPECT_NE(gifts->giftBoxDatas->Hotel(hotel->id), nullptr) << hotel->id;
    auto targets = engine::Resources::get().loadText("mission_targets");
    ASSERT_TRUE(targets);
    EXPECT_NE(targets->find("missionTargets"), std::string::npos);
    auto version = engine::Resources::get().loadText("build_version");
    ASSERT_TRUE(version);
    // Only the part before the first 'b' is compared: "1.0.0b7" gives "1.0.0". Without a 'b', find
    // returns npos and substr keeps the whole text, so a plain "1.0.0" passes as well, but one
    // with a trailing newline does not.
    EXPECT_EQ(version->substr(0, version->find('b')), "1.0.0");
    for (auto type : kAllBoostTypes)
        EXPECT_NE(boosts->GetBoostData(static_cast<int>(type)), nullptr) << "boost " << static_cast<int>(type);
    // The level found for an empty argument must not unlock a single boost yet.
    auto first = levels->GetLatestLevel({});
    ASSERT_TRUE(first);
    EXPECT_EQ(boosts->UnlockedBoosts(first.get()).size(), 0u);
}

// Ids must be unique over the whole game and not just within a hotel, because lookups such as
// GetItemDataById take the id alone and have no hotel to tell two items apart.
TEST_F(ShippedContent, IdsAreUniqueAcrossHotelsAndTipTablesFollowTheRule) {
    std::map<int, int> owner;
    for (const auto& hotel : hotels->hotelsData) {
        // Hotel 1 has tip table 2001999 and hotel 2 has 2002999.
        EXPECT_EQ(hotel->tipData->id, 2000999 + 1000 * hotel->id);
        EXPECT_FALSE(hotel->hotelName.empty());
        EXPECT_FALSE(hotel->sceneName.empty());
        EXPECT_NO_THROW(hotel->Recommends());
        for (const auto& r : hotel->Recommends()) EXPECT_NE(hotels->GetItemDataById(r.itemId), nullptr) << r.itemId;
    }
    for (auto* item : hotels->GetAllItem()) {
        // emplace leaves an existing entry alone and returns it with fresh false, so on a
        // duplicate it->second still names the hotel that used the id first. An id repeated inside
        // one hotel fails too, with the same hotel named twice.
        auto [it, fresh] = owner.emplace(item->id, item->hotelId);
        EXPECT_TRUE(fresh) << "id " << item->id << " in hotels " << it->second << " and " << item->hotelId;
        EXPECT_GE(item->upgradePrices.size(), 2u) << item->id;
        // Prices and durations are parallel lists read by the same index, so their lengths must
        // match.
        EXPECT_EQ(item->upgradePrices.size(), item->upgradeDuration.size()) << item->id;
        // Item 21203 of hotel 2 needs a text under the key "name_2_21203".
        EXPECT_FALSE(engine::Localization::get().text("name_" + std::to_string(item->hotelId) + "_" + std::to_string(item->id)).empty())
            << item->id;
    }
}

TEST_F(ShippedContent, EveryStationKindIsUsedByAHotel) {
    std::set<int> kinds;
    for (const auto& m : hotels->machinesData) kinds.insert(kindOf(m->id));
    // A kind passes once one hotel has it. The stricter loop below demands the desk, clean room
    // and kitchen of each hotel by itself.
    for (int k = Desk; k <= Taxi; ++k) EXPECT_TRUE(kinds.count(k)) << "station kind " << k;
    for (const auto& hotel : hotels->hotelsData) {
        std::set<int> own;
        for (const auto& m : hotel->machines) own.insert(kindOf(m->id));
        for (int k : {Desk, CleanRoom, Kitchen}) EXPECT_TRUE(own.count(k)) << hotel->id << " lacks " << k;
    }
}

// Levels are walked in rising order within a hotel, since the guest count is compared with the
// level before. A failed ASSERT leaves the whole test, so later levels and hotels then go
// unchecked.
TEST_F(ShippedContent, LevelsUseOnlyWhatTheirHotelHasUnlocked) {
    // Maps a guest's request to the station kinds that can serve it; one of them is enough. The
    // keys must match the names in flags below, because at() throws on an unknown key.
    const std::map<std::string, std::vector<int>> roles = {
        {"preCheckIn", {PreCheckIn, WelcomeGate}}, {"preOrder", {FlowerGarden}},
        {"preCheckOut", {SouvenirStall}}, {"postOrder", {FloatStorage, Taxi}}};
    for (const auto& hotel : hotels->hotelsData) {
        const int h = hotel->id;
        // Starts again at 0 for each hotel, so a new hotel may open with fewer guests than the
        // last one ended with.
        int previousGuests = 0;
        const auto doubles = doubleRooms(hotel->sceneName);
        int companions = 0;
        for (int l = 1; l <= levels->GetTotalHotelLevels(h); ++l) {
            SCOPED_TRACE("level_" + std::to_string(h) + "_" + std::to_string(l));
            auto level = levels->GetLevelData(h, l);
            ASSERT_TRUE(level);
            EXPECT_EQ(level->chapter, h);
            EXPECT_EQ(level->id, l);
            EXPECT_GT(level->limitTime, 0);
            EXPECT_GT(level->objective, 0);
            EXPECT_GE(level->objectiveId, 0);
            EXPECT_LE(level->objectiveId, 3);
            ASSERT_FALSE(level->customers.empty());
            // Equal counts pass: 4, 4, 6 is fine, while 4, 3 fails at the second level.
            EXPECT_GE(static_cast<int>(level->customers.size()), previousGuests);  // rising difficulty
            previousGuests = static_cast<int>(level->customers.size());
            for (int c : level->conditions) EXPECT_TRUE(c >= 0 && c <= 2);
            // A station counts from its unlock level on: with unlock 5 it serves level 5 but not
            // level 4.
            auto unlockedKind = [&](int kind) {
                for (const auto& m : hotel->machines)
                    if (kindOf(m->id) == kind && m->unlock <= l) return true;
                return false;
            };
            for (const auto& guest : level->customers) {
                auto* room = hotels->GetRoomDataById(guest.roomId);
                ASSERT_TRUE(room) << guest.roomId;
                EXPECT_EQ(room->hotelId, h);
                // The room must be open by this level, or the guest would wish for a room the
                // player cannot have yet.
                EXPECT_LE(room->unlock, l);
                EXPECT_TRUE(guest.follow == 0 || guest.follow == 1) << guest.follow;
                if (guest.follow == 1) {  // a guest with a companion wishes for a room it can take
                    ++companions;
                    EXPECT_TRUE(doubles.count(guest.roomId)) << guest.roomId;
                }
                const std::pair<const char*, int> flags[] = {{"preCheckIn", guest.preCheckIn}, {"preOrder", guest.preOrder},
                                                             {"preCheckOut", guest.preCheckOut}, {"postOrder", guest.postOrder}};
                for (auto [role, flag] : flags) {
                    // Zero or below means that the guest does not make this request.
                    if (flag <= 0) continue;
                    bool served = false;
                    // For preCheckIn this is true if either PreCheckIn or WelcomeGate is unlocked.
                    for (int kind : roles.at(role)) served = served || unlockedKind(kind);
                    EXPECT_TRUE(served) << role;
                }
            }
            ASSERT_FALSE(level->orders.empty());
            for (const auto& group : level->orders)
                for (int id : group.orderIds) {
                    auto* product = hotels->GetIngredientById(id);
                    ASSERT_TRUE(product) << id;
                    EXPECT_EQ(product->hotelId, h);
                    EXPECT_LE(product->unlock, l) << id;
                    EXPECT_GT(ValueAtLevel(product->golds, 1), 0) << id;
                }
        }
        // Counted over the hotel's levels together. Without this check the double room rule above
        // would pass unnoticed in a hotel where no guest has follow set to 1.
        EXPECT_GT(companions, 0) << "hotel " << h << " has no guest with a companion";
    }
}

// The help after losses never lets more guests wait at once than a level does: a longer line loses
// the levels where a guest walking out of it breaks the rule.
TEST_F(ShippedContent, TheHelpAfterLossesNeverLengthensALevelsLine) {
    // An entry has to fit the level with the smallest maxQueueCount: if one level allows 3 guests,
    // an entry of 4 fails there even when the other levels allow 5.
    for (const auto& entry : help->passHelpers()) {
        if (entry.maxQueue == 0) continue;  // the level's own limit
        for (const auto& hotel : hotels->hotelsData)
            for (int l = 1; l <= levels->GetTotalHotelLevels(hotel->id); ++l) {
                auto level = levels->GetLevelData(hotel->id, l);
                ASSERT_TRUE(level);
                EXPECT_LE(entry.maxQueue, level->maxQueueCount)
                    << "help " << entry.id << ", level " << hotel->id << "_" << l;
            }
    }
}

// Upgrades are paid in coins; the step to an item's top level costs gems on top.
TEST_F(ShippedContent, UpgradesCostCoinsAndTheirTopStepGemsToo) {
    for (auto* item : hotels->GetAllItem()) {
        SCOPED_TRACE(item->id);
        ASSERT_EQ(item->upgradeGem.size(), item->upgradePrices.size());
        // Index 0 is left out, as the steps that cost something start at index 1.
        for (size_t l = 1; l < item->upgradePrices.size(); ++l) EXPECT_GT(item->upgradePrices[l], 0) << l;
        // Stops before the last entry: of four gem prices, indexes 1 and 2 must be 0 and index 3
        // is the top step. Writing l + 1 < size() also avoids subtracting from an unsigned size,
        // which would wrap on an empty list.
        for (size_t l = 1; l + 1 < item->upgradeGem.size(); ++l) EXPECT_EQ(item->upgradeGem[l], 0) << l;
    }
    // Rooms and ingredients are not covered by this part; the gem price of the top step is
    // required of machines.
    for (const auto& hotel : hotels->hotelsData)
        for (const auto& machine : hotel->machines) EXPECT_GT(machine->upgradeGem.back(), 0) << machine->id;
}

TEST_F(ShippedContent, PackIdsNamedByTheTablesExistInTheCatalogue) {
    auto text = engine::Resources::get().loadText(IAPPackController::kAsset);
    ASSERT_TRUE(text);
    auto catalogue = Packs::Parse(*text);
    ASSERT_TRUE(catalogue);
    std::vector<std::string> needed;
    // Tier 0 has two daily packs and tiers 1 to 3 have five each, so 17 ids are looked up.
    for (int n = 1; n <= 2; ++n) needed.push_back(market->DailyPackId(0, n));
    for (int tier = 1; tier <= 3; ++tier)
        for (int n = 1; n <= 5; ++n) needed.push_back(market->DailyPackId(tier, n));
    // Collected first and checked once, so one failure prints the full list of absent ids.
    std::vector<std::string> missing;
    for (const auto& id : needed)
        if (!catalogue->GetPackById(id)) missing.push_back(id);
    EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}
