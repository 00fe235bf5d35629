/*
 * Checks the table of packs on sale: parsing it from JSON, looking packs up by id, writing it
 * back, and the component that loads it for the game. The Packs tests work on text alone, while
 * the controller tests boot an engine and let the component read its catalogue from the assets.
 * Across both, bad input may cost a value or a whole load, but a failed load is reported and
 * leaves an earlier catalogue in place.
 */
#include "live/IAPPackController.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "data/tables/Packs.h"
#include "support/EngineHarness.h"
#include "support/TempDir.h"

namespace game {
namespace {

using testing_support::EngineHarness;

// The id gems_small appears twice with different values, so a lookup shows which entry it took: 80
// gems for the first, 1 for the last.
const char* kTable = R"({"packs":[
  {"id":"gems_small","price":0.99,"gem":80},
  {"id":"starter","price":1.99,"name":"Starter","lifeTime":172800,"coin":1500,"unlimitedHeartTime":3600,
   "skin1":true,"items":[1000000,2000000],"amounts":[2,3]},
  {"id":"gems_small","price":5.0,"gem":1}
]})";

TEST(Packs, LookupsTakeTheFirstExactMatch) {
    auto packs = Packs::Parse(kTable);
    ASSERT_TRUE(packs);
    const Pack* found = packs->GetPackById("gems_small");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->gem, 80);
    // Ids are compared with case. A missing id gives a null pointer here, and 0 from the price and
    // lifetime lookups below.
    EXPECT_EQ(packs->GetPackById("GEMS_SMALL"), nullptr);
    EXPECT_EQ(packs->GetPackById("missing"), nullptr);
    EXPECT_FLOAT_EQ(packs->GetPackPrice("gems_small"), 0.99f);
    EXPECT_FLOAT_EQ(packs->GetPackPrice("missing"), 0);
    EXPECT_FLOAT_EQ(packs->GetPackLifeTime("starter"), 172800);
    EXPECT_FLOAT_EQ(packs->GetPackLifeTime("missing"), 0);
}

TEST(Packs, MissingKeysKeepTheirDefaults) {
    auto packs = Packs::Parse(kTable);
    ASSERT_TRUE(packs);
    const Pack& small = packs->packs[0];
    EXPECT_EQ(small.name, "");
    EXPECT_EQ(small.coin, 0);
    EXPECT_FALSE(small.skin1);
    EXPECT_TRUE(small.items.empty());
    EXPECT_TRUE(small.amounts.empty());
    const Pack& starter = packs->packs[1];
    EXPECT_TRUE(starter.skin1);
    EXPECT_FALSE(starter.skin2);
    EXPECT_EQ(starter.items, (std::vector<int32_t>{1000000, 2000000}));
    EXPECT_EQ(starter.amounts, (std::vector<int32_t>{2, 3}));
}

TEST(Packs, BadEntriesGiveAClearFailureOrASafeValue) {
    struct Case { const char* text; bool ok; };
    // Text that is not JSON, a top level that is not an object, packs that is not a list, and an
    // entry that is not an object all fail the whole parse. A missing or null packs is accepted,
    // and so is an entry whose fields have the wrong type.
    const Case cases[] = {
        {"", false},
        {"[1,2]", false},
        {R"({"packs":5})", false},
        {R"({"packs":[1]})", false},
        {R"({})", true},
        {R"({"packs":null})", true},
        {R"({"packs":[{"id":7,"gem":"lots","coin":1e30,"items":[1000000,"x"],"amounts":[1]}]})", true},
    };
    for (const auto& c : cases) {
        std::string error;
        auto packs = Packs::Parse(c.text, &error);
        EXPECT_EQ(packs.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_FALSE(error.empty()) << c.text;
        }
    }
    // A number as id and a word as gem fall back to the defaults. A coin of 1e30 is held at the
    // largest 32-bit value. Two items with one amount are cut to one pair, so only 1000000 stays.
    auto odd = Packs::Parse(R"({"packs":[{"id":7,"gem":"lots","coin":1e30,"items":[1000000,4000000],"amounts":[1]}]})");
    ASSERT_TRUE(odd);
    const Pack& p = odd->packs.at(0);
    EXPECT_EQ(p.id, "");
    EXPECT_EQ(p.gem, 0);
    EXPECT_EQ(p.coin, INT32_MAX);
    EXPECT_EQ(p.items.size(), p.amounts.size());  // never a booster without its amount
    EXPECT_EQ(p.items, (std::vector<int32_t>{1000000}));
}

TEST(Packs, WritesKeysInFieldOrderAndReadsThemBack) {
    auto packs = Packs::Parse(kTable);
    ASSERT_TRUE(packs);
    std::string json = packs->ToJson();
    // ordered_json keeps the keys as they stand in the text; the plain json type would sort them
    // and hide the written order. The first pack set only three keys, so this also shows that
    // defaults are written out.
    auto doc = nlohmann::ordered_json::parse(json);
    std::vector<std::string> keys;
    for (auto it = doc["packs"][0].begin(); it != doc["packs"][0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "price", "name", "tagSale", "lifeTime", "gem", "coin",
                                              "unlimitedHeartTime", "skin1", "skin2", "items", "amounts"}));
    auto again = Packs::Parse(json);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->packs, packs->packs);
}

TEST(IAPPackController, GetPackByIdFromTheBuiltInCatalogue) {
    EngineHarness h;
    auto& catalogue = h.engine().createObject("IAP").addComponent<IAPPackController>();
    ASSERT_FALSE(catalogue.Catalogue().packs.empty());
    const Pack* vip = IAPPackController::Instance().GetPackById("hotel_vip_member");
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->skin2);
    EXPECT_GT(vip->price, 0);
    EXPECT_EQ(catalogue.GetPackById("no_such_pack"), nullptr);
    EXPECT_EQ(catalogue.GetPackById(""), nullptr);
    for (const auto& p : catalogue.Catalogue().packs) {
        EXPECT_FALSE(p.id.empty());
        EXPECT_EQ(p.items.size(), p.amounts.size()) << p.id;
        // The lookup returns the address of the first match inside the catalogue. A second entry
        // with the same id would get the address of the first one and fail here.
        EXPECT_EQ(catalogue.GetPackById(p.id), &p) << "duplicate id " << p.id;
    }
    for (const char* tier : {"super", "low", "medium", "high"}) {
        // Two super packs and five in each of the other three tiers make 17 daily ids.
        int count = std::string(tier) == "super" ? 2 : 5;
        for (int n = 1; n <= count; ++n) {
            std::string id = std::string("hotel_dailypack_") + tier + std::to_string(n);
            EXPECT_NE(catalogue.GetPackById(id), nullptr) << id;
        }
    }
}

TEST(IAPPackController, AMissingOrBrokenCatalogueIsEmptyAndLogged) {
    testing_support::TempDir assets;
    {
        // The folder is still empty, so the file is missing. The block ends this engine before the
        // next one starts on the same folder.
        EngineHarness h(assets.str());
        auto& catalogue = h.engine().createObject("IAP").addComponent<IAPPackController>();
        EXPECT_TRUE(catalogue.Catalogue().packs.empty());
        EXPECT_TRUE(h.log().contains("iap_packs"));
    }
    // The list is cut off on purpose. The unnamed stream closes at the end of this statement, so
    // the text is on disk before the component reads it.
    std::ofstream(assets / "iap_packs.json") << "{\"packs\": [";
    EngineHarness h(assets.str());
    auto& catalogue = h.engine().createObject("IAP").addComponent<IAPPackController>();
    EXPECT_TRUE(catalogue.Catalogue().packs.empty());
    EXPECT_TRUE(h.log().contains("unreadable"));
    // A failed load at start does not block a later one: good text fills the empty catalogue.
    EXPECT_TRUE(catalogue.Load(kTable));
    EXPECT_NE(catalogue.GetPackById("starter"), nullptr);
    EXPECT_FALSE(catalogue.Load("nope"));
    EXPECT_NE(catalogue.GetPackById("starter"), nullptr);  // a bad reload keeps the catalogue
}

}  // namespace
}  // namespace game
