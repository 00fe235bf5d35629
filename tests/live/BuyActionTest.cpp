/*
 * Tests buying a pack from the button press to the grant. A press sends a purchase to the scripted
 * store, whose answer comes on a later engine step; the tests then compare the player's record,
 * the preferences, the bus messages and the button's listeners with their state before the press.
 * Engine time must therefore be run past the store's delay before a result is checked. The last
 * two tests cover the shop element's follow-up and the free gem pack.
 */
#include <gtest/gtest.h>

#include "data/tables/PlayerClassifyController.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "live/FreeGemPack.h"
#include "live/IAPPackController.h"
#include "live/RewardPanelOpener.h"
#include "live/ShopElement.h"
#include "live/ZubIAPButton.h"
#include "platform/device/DeviceProfile.h"
#include "platform/store/Store.h"
#include "screens/GameBoot.h"
#include "support/game/LevelFixture.h"

namespace {

using game::PurchaseFailureReason;
using platform::PurchaseOutcome;

// In "mixed", items and amounts pair up by index: two of 1000000 and one of 4000000, as the first
// purchase test checks. The two lists must keep the same length and order.
constexpr const char* kCatalogue = R"({"packs":[
  {"id":"gems_small","price":0.99,"name":"Gems 80","gem":80},
  {"id":"mixed","price":4.5,"name":"Mixed","gem":10,"coin":300,"unlimitedHeartTime":600,"skin1":true,
   "items":[1000000,4000000],"amounts":[2,1]}]})";

// A loaded record, the catalogue and one buy button (with a shop element when asked).
struct Shop : screens_test::GameBoot {
    game::IAPPackController* catalogue = nullptr;
    game::ZubIAPButton* button = nullptr;
    engine::GameObject* object = nullptr;
    // Declared before busTokens, so it is destroyed after them and outlives the subscription that
    // writes to it.
    fixtures::BusLog busLog;
    game::BusSubscriptions busTokens;
    std::vector<std::string> completed;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;

    // The catalogue is loaded before the button gets its pack id, and the listeners are attached
    // before the first step, so no answer can arrive unrecorded.
    explicit Shop(const std::string& packId, bool withShopElement = false) {
        catalogue = &services->addComponent<game::IAPPackController>();
        catalogue->Load(kCatalogue);
        busTokens.Add(bus(), game::ZubMessageType::OnBuyIAP, busLog);
        // The answer takes 0.2 seconds of engine time: the single step in press() is too short to
        // bring it, while the runFor(0.3) used by the tests is enough.
        platform::Store::get().script().delay = 0.2;
        object = &h.engine().createObject("BuyButton");
        object->addComponent<engine::ui::Button>();
        button = &object->addComponent<game::ZubIAPButton>();
        button->productId = packId;
        if (withShopElement) object->addComponent<game::ShopElement>();
        button->AddPurchaseCompleteListener([this](const std::string& id) { completed.push_back(id); });
        button->AddPurchaseFailedListener(
            [this](const std::string& id, PurchaseFailureReason r) { failed.emplace_back(id, r); });
        h.step();
    }

    void press() {
        object->getComponent<engine::ui::Button>()->click();
        h.step();
    }
    size_t buyMessages() const { return busLog.messages.size(); }
    // Reads the stored total rather than a member, so it reports 0 while nothing has been written
    // under that key.
    static float spent() { return engine::Prefs::get().getFloat(game::IAPPackController::kTotalSpentKey, 0); }
};

TEST(StoreStandIn, AnswersLaterInTheScriptedOrderAndTheProfileScriptsIt) {
    testing_support::EngineHarness h;
    std::string error;
    ASSERT_TRUE(platform::applyDeviceProfile(h.engine(), R"({"store":{"outcomes":["cancelled","failed"],"delay":1}})", error));
    auto& store = platform::Store::get();
    std::vector<PurchaseOutcome> answers;
    // The script holds two outcomes for three purchases. The first two get Cancelled and Failed in
    // that order, and the third falls back to Bought once the list is used up.
    for (int i = 0; i < 3; ++i) store.purchase("p", [&](const platform::PurchaseResult& r) { answers.push_back(r.outcome); });
    EXPECT_TRUE(answers.empty());
    h.runFor(1.1);
    EXPECT_EQ(answers, (std::vector<PurchaseOutcome>{PurchaseOutcome::Cancelled, PurchaseOutcome::Failed,
                                                     PurchaseOutcome::Bought}));
    // An outcome name that is not known makes the whole call return false.
    EXPECT_FALSE(platform::applyDeviceProfile(h.engine(), R"({"store":{"outcome":"maybe"}})", error));
}

TEST(BuyAction, ABoughtPackIsCountedAndGrantedOnceThenItsListenersRun) {
    Shop s("mixed");
    // Amounts are read before the press, because the loaded record may already hold some; the
    // checks below compare differences.
    int gems = s.data->Gem(), coins = s.data->Coin();
    int moves = s.record().GetBoost(1000000)->quantity, magic = s.record().GetBoost(4000000)->quantity;
    s.press();
    EXPECT_TRUE(s.completed.empty());  // the store has not answered yet
    EXPECT_EQ(s.data->Gem(), gems);
    s.h.runFor(0.3);
    EXPECT_EQ(s.completed, std::vector<std::string>{"mixed"});
    EXPECT_EQ(s.data->Gem(), gems + 10);
    EXPECT_EQ(s.data->Coin(), coins + 300);
    EXPECT_EQ(s.data->UnlimitedHeartDuration(), 600);
    EXPECT_EQ(s.record().GetBoost(1000000)->quantity, moves + 2);
    EXPECT_EQ(s.record().GetBoost(4000000)->quantity, magic + 1);
    EXPECT_FLOAT_EQ(Shop::spent(), 4.5f);
    EXPECT_EQ(s.record().packsHaveBuy, std::vector<std::string>{"mixed"});
    // The day is stored under the pack id followed by the suffix, a different key from the bare id
    // that the shop element writes.
    EXPECT_EQ(engine::Prefs::get().getInt(std::string("mixed") + game::IAPPackController::kBoughtDaySuffix),
              game::Utils::LocalNow().dayOfYear);
    EXPECT_EQ(s.buyMessages(), 1u);
    EXPECT_TRUE(s.h.log().contains("HandlePurchaseSucceeded: Purchase succeeded for product: mixed"));
    EXPECT_EQ(game::PlayerClassifyController::Instance().GetPlayerClassifyLevel(), 3);  // money spent
}

TEST(BuyAction, TheSamePackTwiceInADayIsAppendedAndCountedTwice) {
    Shop s("gems_small");
    s.press();
    s.h.runFor(0.3);
    s.press();
    s.h.runFor(0.3);
    // packsHaveBuy is a list with repeats, not a set: two purchases leave two equal entries, and
    // the total is 0.99 + 0.99 = 1.98.
    EXPECT_EQ(s.record().packsHaveBuy, (std::vector<std::string>{"gems_small", "gems_small"}));
    EXPECT_FLOAT_EQ(Shop::spent(), 1.98f);
    EXPECT_EQ(s.completed.size(), 2u);
}

TEST(BuyAction, AnOrderTheStoreReportsTwiceIsGrantedOnce) {
    Shop s("gems_small");
    int gems = s.data->Gem();
    s.press();
    s.h.runFor(0.3);
    // The same order is answered a second time after it was granted. Gems, listeners, bought packs
    // and money spent must all stay at one purchase's worth.
    platform::Store::get().redeliverLast();
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Gem(), gems + 80);
    EXPECT_EQ(s.completed.size(), 1u);
    EXPECT_EQ(s.record().packsHaveBuy.size(), 1u);
    EXPECT_FLOAT_EQ(Shop::spent(), 0.99f);
}

TEST(BuyAction, OnePressPerPurchase) {
    Shop s("gems_small");
    s.press();
    // This press comes while the first purchase is still waiting for its answer, so it must not
    // reach the store.
    s.press();
    s.h.runFor(0.3);
    EXPECT_EQ(platform::Store::get().purchases().size(), 1u);
    EXPECT_EQ(s.record().packsHaveBuy.size(), 1u);
}

struct Refusal {
    // Also used as the test's name suffix, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    PurchaseOutcome outcome;
    PurchaseFailureReason reason;
};

// GoogleTest finds this by argument lookup and prints the name instead of the struct's raw bytes.
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class BuyActionRefused : public testing::TestWithParam<Refusal> {};

TEST_P(BuyActionRefused, GrantsNothingTellsTheFailureListenersAndTakesAnotherPress) {
    Shop s("gems_small");
    int gems = s.data->Gem();
    // One scripted outcome covers the first press alone. The second press below gets the default,
    // Bought, which shows that the button accepts presses again after a refusal.
    platform::Store::get().script().outcomes = {GetParam().outcome};
    s.press();
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Gem(), gems);
    EXPECT_TRUE(s.completed.empty());
    EXPECT_TRUE(s.record().packsHaveBuy.empty());
    EXPECT_FLOAT_EQ(Shop::spent(), 0);
    EXPECT_EQ(s.failed, (std::vector<std::pair<std::string, PurchaseFailureReason>>{{"gems_small", GetParam().reason}}));
    EXPECT_FALSE(s.button->IsPurchasing());
    s.press();
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Gem(), gems + 80);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BuyActionRefused,
                         testing::Values(Refusal{"Cancelled", PurchaseOutcome::Cancelled, PurchaseFailureReason::UserCancelled},
                                         Refusal{"Failed", PurchaseOutcome::Failed, PurchaseFailureReason::PaymentDeclined}),
                         [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(BuyAction, AStoreThatNeverAnswersLeavesThePurchasePendingAndGrantsNothing) {
    Shop s("gems_small");
    int gems = s.data->Gem();
    // This sets the standing outcome, not the list, so it holds for any number of purchases.
    platform::Store::get().script().outcome = PurchaseOutcome::NoAnswer;
    s.press();
    // Thirty seconds is far beyond the 0.2 second delay: the button has no timeout within that
    // time and stays in its purchasing state.
    s.h.runFor(30);
    EXPECT_EQ(s.data->Gem(), gems);
    EXPECT_TRUE(s.button->IsPurchasing());
    EXPECT_TRUE(s.failed.empty());
}

TEST(BuyAction, APurchaseConfirmedAfterTheButtonWentAwayIsStillGranted) {
    Shop s("gems_small");
    int gems = s.data->Gem();
    s.press();
    // The object goes away between the press and the answer, so the grant cannot depend on the
    // button being alive. The object and button pointers must not be used after this line.
    s.h.engine().destroy(*s.object);
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Gem(), gems + 80);
}

TEST(BuyAction, AnEmptyPackIdIsLoggedWhenBoundAndAPressDoesNothingMore) {
    Shop s("gems_small");
    // Replaces the id bound by the constructor. The empty id is logged here already, and the later
    // press logs again without sending the store a purchase.
    s.button->SetupIAP("");
    EXPECT_TRUE(s.h.log().contains("productId : "));
    EXPECT_TRUE(s.h.log().contains("has no product id"));
    s.press();
    s.h.runFor(0.3);
    EXPECT_TRUE(platform::Store::get().purchases().empty());
    EXPECT_TRUE(s.h.log().contains("ZubIAPButton - PurchaseProduct: "));
}

TEST(ShopElement, TheShopFollowUpMarksThePackShowsItAndSendsOnBuyIAPAgainWithoutASecondGrant) {
    Shop s("mixed", true);
    int gems = s.data->Gem();
    std::vector<bool> claims;
    // The panel, as the list of the claims it was opened with.
    struct ClaimsPanel : game::RewardPanelOpener {
        // A reference, because the catalogue takes ownership of the panel while the test still
        // needs to read the list.
        std::vector<bool>& claims;
        explicit ClaimsPanel(std::vector<bool>& c) : claims(c) {}
        long long RecordGrant(const game::Pack&) override { return 0; }
        void Open(const game::Pack& pack, bool, std::function<void()>, bool claim, bool, const std::string&, int skin,
                  long long) override {
            EXPECT_EQ(pack.id, "mixed");
            EXPECT_EQ(skin, 2);
            claims.push_back(claim);
        }
    };
    s.catalogue->SetRewardPanel(std::make_unique<ClaimsPanel>(claims));
    s.press();
    s.h.runFor(0.3);
    EXPECT_EQ(s.data->Gem(), gems + 10);
    EXPECT_EQ(claims, std::vector<bool>{false});  // shown, not claimed
    EXPECT_EQ(engine::Prefs::get().getInt("mixed"), 1);
    // One message comes from the purchase and one from the follow-up, against one in the test
    // without a shop element; gems still rise by 10 once.
    EXPECT_EQ(s.buyMessages(), 2u);
}

TEST(FreeGemPack, IsClaimedOnceAndStaysHiddenAfterARestart) {
    Shop s("gems_small");
    int gems = s.data->Gem();
    auto& entry = s.h.engine().createObject("FreeGem");
    auto& free = entry.addComponent<game::FreeGemPack>();
    s.h.step();
    EXPECT_TRUE(entry.activeSelf());
    free.OnClickClaim();
    // The second claim must add nothing: the total below rises by 60, not 120.
    free.OnClickClaim();
    EXPECT_FALSE(entry.activeSelf());
    EXPECT_EQ(s.data->Gem(), gems + 60);  // no panel to take it from here: granted at once
    // A new object with the same component plays the part of the restart. It hides itself after a
    // step, so the claim is remembered outside the first object.
    auto& again = s.h.engine().createObject("FreeGemAgain");
    again.addComponent<game::FreeGemPack>();
    s.h.step();
    EXPECT_FALSE(again.activeSelf());
}

}  // namespace
