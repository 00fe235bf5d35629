/*
 * Runs the daily market screen: on opening it either shows the saved slots again or draws new ones
 * and stores the day. OnShow calls RefreshCheck, which compares the stored day with the current
 * day of the year and goes to drawAll when they differ. drawAll picks the contents with the
 * generator of MarketDataController and hands them to the slots, which keep them in preferences.
 * The countdown text is rewritten on each update while the screen is shown.
 */
#include "screens/shop/Market.h"

#include <random>

#include "data/tables/MarketDataController.h"
#include "data/tables/PlayerClassifyController.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "screens/shop/MarketChangeItem.h"
#include "screens/shop/MarketPackItem.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {
constexpr const char* kLog = "Market: ";
constexpr int kTiers = 4;
constexpr int kSuperTier = 0;
constexpr int kClassMid = 3, kClassHigh = 4, kClassTop = 6;

int playerClass() {
    auto* classify = PlayerClassifyController::Required("Market");
    return classify ? classify->GetPlayerClassifyLevel() : 0;
}

int today() { return Utils::LocalNow().dayOfYear; }
}  // namespace

// Each row adds up to 100, which TierOf needs to cover the whole draw range. Classes are tested
// from the top down, so class 5 gets the row of class 4, and everything below 3, including the 0
// used when the classifier is absent, gets the last row.
std::array<int, 4> Market::TierOdds(int cls) {
    if (cls >= kClassTop) return {3, 5, 30, 62};
    if (cls >= kClassHigh) return {5, 15, 55, 25};
    if (cls >= kClassMid) return {10, 35, 45, 10};
    return {20, 50, 30, 0};
}

// Walks cumulative bands of the odds times 10. With 20, 50, 30, 0 the upper bounds are 200, 700,
// 1000 and 1000, so r = 199 gives tier 0, r = 200 gives tier 1 and r = 700 gives tier 2, while
// tier 3 has an empty band and cannot come up.
int Market::TierOf(int r, const std::array<int, 4>& odds) {
    int sum = 0;
    for (int t = 0; t < kTiers; ++t) {
        sum += odds[static_cast<size_t>(t)] * kOddsScale;
        if (r < sum) return t;
    }
    return kSuperTier;
}

Market& Market::Build(engine::GameObject& state) {
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = state.addComponent<Market>();
    self.SetBarState(kBarState);
    engine::Weak<Market> weak(self);
    state.createChild("Title").addComponent<engine::ui::Text>("Daily Market");
    self.timeText = state.createChild("Time").addComponent<engine::ui::Text>();
    auto& packs = state.createChild("Packs");
    for (int i = 0; i < kPackSlots; ++i)
        self.packItems.emplace_back(MarketPackItem::Build(packs.createChild("Pack" + std::to_string(i + 1)), i + 1));
    auto& exchange = state.createChild("Exchange");
    for (int i = 0; i < kExchangeSlots; ++i)
        self.changeItems.emplace_back(MarketChangeItem::Build(exchange.createChild("Offer" + std::to_string(i + 1)), i + 1));
    auto& back = state.createChild("CloseButton");
    back.addComponent<engine::ui::Button>().addClickListener([weak] { if (auto* m = weak.get()) m->OnClickBack(); });
    return self;
}

void Market::OnShow() {
    RefreshCheck();
    if (auto* bar = CurrencyState::TryInstance())
        if (auto* plus = bar->plusIcon.get()) plus->setActive(false);
}

// Brings back the plus icon that OnShow hid on the currency bar; without this it would stay hidden
// after the market closes.
void Market::OnHide() {
    if (auto* bar = CurrencyState::TryInstance())
        if (auto* plus = bar->plusIcon.get()) plus->setActive(true);
    stopAllRoutines();
}

void Market::update() {
    if (!IsShown()) return;
    auto* data = MarketDataController::Required("Market");
    if (auto* t = timeText.get(); t && data)
        t->setText("NEW DEALS IN " + Utils::FormatTimeSecond(static_cast<int>(data->timeCountDown())));
}

void Market::RefreshCheck() {
    auto* data = MarketDataController::Required("Market");
    const int day = data ? data->countDay() : 0;
    // A stored 0 counts as no day set and forces a draw. A missing controller also gives 0, and
    // drawAll then returns without touching the slots.
    if (day == today() && day != 0) {
        for (auto& p : packItems)
            if (auto* slot = p.get()) slot->SetItem();
        for (auto& c : changeItems)
            if (auto* slot = c.get()) slot->Show();
        return;
    }
    if (data) data->SetCountDay(today());
    engine::Prefs::get().save();
    drawAll();
}

void Market::drawAll() {
    auto* data = MarketDataController::Required("Market");
    if (!data) return;
    auto random = [data]() -> std::mt19937& { return data->Random(); };
    std::vector<platform::AnalyticsParameter> init;
    const auto odds = TierOdds(playerClass());
    for (auto& p : packItems) {
        auto* slot = p.get();
        if (!slot) continue;
        // The distribution includes both bounds, hence the minus one: r runs from 0 to 999. The
        // tier must be drawn first because it sets the range of the number, 1 to 2 for tier 0 and
        // 1 to 5 for the others.
        const int tier = TierOf(std::uniform_int_distribution<int>(0, kDrawRange - 1)(random()), odds);
        const int number = std::uniform_int_distribution<int>(1, tier == kSuperTier ? kSuperNumbers : kOtherNumbers)(random());
        const Pack* pack = data->getPackDaily(tier, number);
        if (!pack) {
            engine::logError(std::string(kLog) + "no daily pack " + data->DailyPackId(tier, number) +
                             " in the catalogue; the slot stays empty");
            // SetItem shows whatever is stored, so the pack of the previous draw would reappear
            // here if its key were kept. With nothing stored it hides the slot.
            engine::Prefs::get().deleteKey(MarketPackItem::kSaveKey + std::to_string(slot->idItem));
            slot->SetItem();
            continue;
        }
        slot->SetPack(*pack);
        init.push_back({"market_init", "ofer_" + pack->id});
    }
    const MarketData* table = data->marketData ? &*data->marketData : nullptr;
    for (size_t k = 0; k < changeItems.size(); ++k) {
        auto* slot = changeItems[k].get();
        if (!slot) continue;
        const std::vector<MarketModelChange>* pools[] = {table ? &table->arrPackChange1 : nullptr,
                                                         table ? &table->arrPackChange2 : nullptr,
                                                         table ? &table->arrPackChange3 : nullptr};
        const std::vector<MarketModelChange>* pool = nullptr;
        // The first three slots are tied to one pool each, in order, and the fourth picks one of
        // the three at random.
        if (k < 3) pool = pools[k];
        else if (k == 3) pool = pools[std::uniform_int_distribution<int>(0, 2)(random())];
        if (!pool || pool->empty()) {
            engine::logError(std::string(kLog) + "no exchange offers for slot " + std::to_string(slot->idItem) +
                             "; the slot stays empty");
            engine::Prefs::get().deleteKey(MarketChangeItem::kSaveKey + std::to_string(slot->idItem));
            slot->Show();
            continue;
        }
        const auto& record = (*pool)[static_cast<size_t>(std::uniform_int_distribution<int>(0, static_cast<int>(pool->size()) - 1)(random()))];
        auto offer = MarketChangeItem::Draw(record, random());
        // For classes up to 2 the fourth slot's drawn offer is turned into ad removal for a
        // watched ad, keeping only its idPack. The amounts are zero because this reward is a flag
        // for the day, not a quantity.
        if (k == 3 && playerClass() <= kRemoveAdsClassAtMost) {
            offer.idItem = kRewardNoAds;
            offer.idItemChange = MarketChangeItem::RewardedAd;
            offer.amountItem = offer.amountItemChange = 0;
        }
        slot->SetOffer(offer);
        init.push_back({"market_init", MarketChangeItem::OfferKind(offer)});
    }
    if (!FirebaseServiceController::IsTester()) platform::Analytics::get().logEvent("daily_market", std::move(init));
}

}  // namespace game
