/*
 * Exchanges one item per slot for coins, gems or a watched ad. Preferences hold the state:
 * SetOffer writes the offer and clears the taken flag, and Show and both button handlers read them
 * back, so the component caches no offer. For an item, a handler records the grant with
 * RewardPanel and then calls take, which sets the flag and opens the reward panel under the same
 * ticket. An ad removal offer paid by an ad skips ledger and panel and sets a flag in
 * DataController instead.
 */
#include "screens/shop/MarketChangeItem.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "ads/AdsController.h"
#include "data/DataController.h"
#include "data/Utils.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/util/JsonNumber.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/firebase/Analytics.h"
#include "screens/panels/CurrencyState.h"
#include "screens/shop/NoCoinPanel.h"
#include "screens/PanelLayer.h"
#include "screens/panels/RewardPanel.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {
constexpr int kSecondsPerMinute = 60;
constexpr const char* kCoinSprite = "SpriteItems/coin";
constexpr const char* kGemSprite = "SpriteItems/gem";

engine::GameObject& addButton(engine::GameObject& parent, const char* name, std::function<void()> fn) {
    auto& o = parent.createChild(name);
    o.addComponent<engine::ui::Button>().addClickListener(std::move(fn));
    return o;
}

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}
}  // namespace

MarketChangeItem& MarketChangeItem::Build(engine::GameObject& slot, int number) {
    auto& self = slot.addComponent<MarketChangeItem>();
    // Both preference keys are built from this number, so it must be set before an offer is stored
    // or read; slot 2 uses "MarketItemChangeSave_2".
    self.idItem = number;
    // The click listeners hold a weak reference, so a click that arrives after the component is
    // gone does nothing.
    engine::Weak<MarketChangeItem> weak(self);
    self.itemImage = slot.createChild("ItemImage").addComponent<engine::ui::Image>();
    self.nameText = slot.createChild("Name").addComponent<engine::ui::Text>();
    self.amountText = slot.createChild("Amount").addComponent<engine::ui::Text>();
    auto& change = addButton(slot, "ExchangeButton", [weak] { if (auto* s = weak.get()) s->btnChange_Onclick(); });
    self.priceIcon = change.addComponent<engine::ui::Image>();
    self.priceText = change.createChild("Price").addComponent<engine::ui::Text>();
    self.changeButton = change;
    auto& ad = addButton(slot, "AdButton", [weak] { if (auto* s = weak.get()) s->btnAds_Onclick(); });
    ad.createChild("Label").addComponent<engine::ui::Text>("Watch ad");
    self.adButton = ad;
    auto& taken = slot.createChild("Taken");
    taken.addComponent<engine::ui::Text>("Collected");
    self.takenText = taken;
    self.collectedImage = slot.createChild("CollectedImage");
    return self;
}

// The upper bound is exclusive: {2, 5} gives 2, 3 or 4, {7} gives 7 and an empty range gives 0.
// Ranges such as {3, 4} or {3, 3} return the first value directly, which also keeps the
// distribution from getting an upper bound below its lower one.
int MarketChangeItem::DrawAmount(const std::vector<int>& range, std::mt19937& random) {
    if (range.empty()) return 0;
    if (range.size() == 1 || range[1] - 1 <= range[0]) return range[0];
    return std::uniform_int_distribution<int>(range[0], range[1] - 1)(random);
}

MarketChangeItemSave MarketChangeItem::Draw(const MarketModelChange& record, std::mt19937& random) {
    MarketChangeItemSave offer;
    offer.idPack = record.idPack;
    offer.idItem = record.idItem;
    offer.idItemChange = record.idItemChange;
    if (record.idItem != kRewardNoAds) {
        offer.amountItem = DrawAmount(record.amountItem, random);
        offer.amountItemChange = DrawAmount(record.amountItemChange, random);
    }
    return offer;
}

// Puts the amount into the field that fits the item, with heart time in seconds. Any other id
// becomes a list of one item with one amount, keeping the two lists the same length.
Pack MarketChangeItem::GetPack(const MarketChangeItemSave& offer) {
    Pack pack;
    pack.id = "market";
    if (offer.idItem == kRewardUnlimitedHeart) pack.unlimitedHeartTime = offer.amountItem;
    else if (offer.idItem == kRewardGem) pack.gem = offer.amountItem;
    else if (offer.idItem == kRewardCoin) pack.coin = offer.amountItem;
    else {
        pack.items = {offer.idItem};
        pack.amounts = {offer.amountItem};
    }
    return pack;
}

std::string MarketChangeItem::OfferKind(const MarketChangeItemSave& offer) {
    switch (offer.idItemChange) {
        case Coins: return "offer3_gold_to_item";
        case Gems: return "offer2_gem_to_item";
        case RewardedAd: return offer.idItem == kRewardNoAds ? "offer4_ads_to_removead_or_reward" : "offer1_ads_to_item";
        default: return "offer1_ads_to_item";
    }
}

// Heart time is cut to whole minutes, so 1800 seconds read "30 min" and 90 seconds read "1 min".
std::string MarketChangeItem::AmountText(const MarketChangeItemSave& offer) {
    if (offer.idItem == kRewardUnlimitedHeart) return std::to_string(offer.amountItem / kSecondsPerMinute) + " min";
    if (offer.idItem == kRewardNoAds) return "1 Day";
    return "x" + std::to_string(offer.amountItem);
}

void MarketChangeItem::SetOffer(const MarketChangeItemSave& offer) {
    nlohmann::ordered_json j{{"idPack", offer.idPack},
                             {"idItem", offer.idItem},
                             {"amountItem", offer.amountItem},
                             {"idItemChange", offer.idItemChange},
                             {"amountItemChange", offer.amountItemChange}};
    auto& prefs = engine::Prefs::get();
    prefs.setString(kSaveKey + std::to_string(idItem), j.dump());
    // Without this reset, a flag left from the previous offer would make Show present the new one
    // as already collected.
    prefs.setInt(kTakenKey + std::to_string(idItem), 0);
    prefs.save();
    Show();
}

std::optional<MarketChangeItemSave> MarketChangeItem::SavedOffer() const {
    auto& prefs = engine::Prefs::get();
    const std::string key = kSaveKey + std::to_string(idItem);
    // Parsing is told not to throw, so text that is not valid JSON fails the object check and
    // counts as no offer.
    auto j = nlohmann::json::parse(prefs.getString(key, ""), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    MarketChangeItemSave offer;
    const std::pair<const char*, int*> fields[] = {{"idPack", &offer.idPack},
                                                   {"idItem", &offer.idItem},
                                                   {"amountItem", &offer.amountItem},
                                                   {"idItemChange", &offer.idItemChange},
                                                   {"amountItemChange", &offer.amountItemChange}};
    // A field absent from the stored object keeps its default, while one that is present but does
    // not fit an int discards the whole offer.
    for (auto [name, field] : fields) {
        auto it = j.find(name);
        if (it == j.end()) continue;
        auto value = engine::JsonNumber::tryGet<int>(*it);
        if (!value) return dropOffer(key, std::string(name) + " is no number in range");
        *field = *value;
    }
    // Zero has to pass, because ad removal offers are stored with both amounts at zero.
    if (offer.amountItem < 0 || offer.amountItemChange < 0) return dropOffer(key, "a negative amount");
    return offer;
}

// Returns std::nullopt_t so that SavedOffer can delete the key and leave in one statement. With
// the key gone the slot counts as empty until the next SetOffer, and the same bad text is not
// logged on every read.
std::nullopt_t MarketChangeItem::dropOffer(const std::string& key, const std::string& problem) {
    engine::logError("MarketChangeItem: the stored offer \"" + key + "\" cannot be read (" + problem + "); dropped");
    auto& prefs = engine::Prefs::get();
    prefs.deleteKey(key);
    prefs.save();
    return std::nullopt;
}

bool MarketChangeItem::Taken() const { return engine::Prefs::get().getInt(kTakenKey + std::to_string(idItem), 0) == 1; }

void MarketChangeItem::setTaken(bool taken) {
    auto& prefs = engine::Prefs::get();
    prefs.setInt(kTakenKey + std::to_string(idItem), taken ? 1 : 0);
    prefs.save();
}

// Rebuilds the whole slot from preferences, so it can follow any change of state. Without an offer
// the slot is hidden and its children are left alone. Otherwise at most one button is active: the
// ad button for RewardedAd, the exchange button for other prices, and neither once the offer is
// taken.
void MarketChangeItem::Show() {
    const auto offer = SavedOffer();
    gameObject().setActive(offer.has_value());
    if (!offer) return;
    const bool taken = Taken();
    setActive(adButton, !taken && offer->idItemChange == RewardedAd);
    setActive(changeButton, !taken && offer->idItemChange != RewardedAd);
    setActive(takenText, taken);
    setActive(collectedImage, taken);
    if (auto* t = amountText.get()) {
        t->gameObject().setActive(!taken);
        t->setText(AmountText(*offer));
    }
    // The price text and icon belong to the exchange button, so what is written here for an ad
    // offer stays hidden with it.
    if (auto* t = priceText.get())
        t->setText(std::to_string(offer->amountItemChange) + (offer->idItemChange == Gems ? " gems" : " coins"));
    if (auto* i = priceIcon.get()) i->setSprite(offer->idItemChange == Gems ? kGemSprite : kCoinSprite);
    if (auto* i = itemImage.get()) i->setSprite(Utils::GetSpriteItem(offer->idItem));
    if (auto* t = nameText.get()) t->setText(Utils::GetNameBoost(offer->idItem));
}

void MarketChangeItem::logAccept(const MarketChangeItemSave& offer) const {
    if (FirebaseServiceController::IsTester()) return;
    platform::Analytics::get().logEvent("daily_market", {{"market_accept", OfferKind(offer)}});
}

// Expects the grant to be on the ledger already, with ticket naming that entry. The flag is saved
// before the panel opens, so the slot cannot be claimed a second time even if the panel is never
// finished.
void MarketChangeItem::take(const MarketChangeItemSave& offer, long long ticket) {
    setTaken(true);
    openReward(offer, ticket);
}

void MarketChangeItem::openReward(const MarketChangeItemSave& offer, long long ticket) {
    engine::Weak<MarketChangeItem> self(this);
    RewardPanel::Spawn(
        GetPack(offer), false,
        [self] {
            if (auto* s = self.get()) s->Show();
        },
        true, false, "default", kBoxLook, ticket);
    // Shows the collected state at once, without waiting for the panel's callback, which refreshes
    // the slot again.
    Show();
}

void MarketChangeItem::btnChange_Onclick() {
    auto* data = DataController::Required("MarketChangeItem");
    const auto offer = SavedOffer();
    // The stored state decides, not the visible button, so a second click after the flag is set
    // stops here. Ad offers are turned away because they would otherwise fall through to the coin
    // branch.
    if (!offer || Taken() || !data || !data->HasGameData() || offer->idItemChange == RewardedAd) return;
    logAccept(*offer);
    const int price = offer->amountItemChange;
    Wallet wallet(*data);
    if (offer->idItemChange == Gems) {
        // The qualifier is needed because this class has its own Currency enum, which hides the
        // one the wallet uses.
        if (!wallet.CanPay(game::Currency::Gem, price)) {
            if (auto* bar = CurrencyState::TryInstance()) bar->OnClickShop();
            return;
        }
        // The grant is recorded before the gems are taken, so an interruption between the two
        // steps cannot leave the player charged with no record of the item. The coin branch keeps
        // the same order.
        const long long ticket = RewardPanel::RecordGrant(GetPack(*offer));
        wallet.Take(game::Currency::Gem, price, kSpendSource);
        take(*offer, ticket);
        return;
    }
    if (!wallet.CanPay(game::Currency::Coin, price)) {
        engine::log("Thiếu coin !");
        auto& layer = PanelLayer::Find().gameObject();
        auto& engine = engine::Engine::current();
        // Uses the prefab if the engine has it and a bare child otherwise. The component is then
        // looked up and built if absent, so panel is set either way.
        auto& dialog = engine.hasPrefab(noCoinPanelPrefab) ? engine.instantiate(noCoinPanelPrefab, &layer)
                                                           : layer.createChild(noCoinPanelPrefab);
        auto* panel = dialog.getComponent<NoCoinPanel>();
        if (!panel) panel = &NoCoinPanel::Build(dialog);
        engine::Weak<MarketChangeItem> self(this);
        const auto kept = *offer;
        // The panel outlives this call, so its callback holds a weak slot and a copy of the offer,
        // and checks the taken flag again. The panel is given the shortfall: a price of 500 with
        // 320 coins passes 180.
        panel->SetPopup(
            [self, kept] {
                auto* s = self.get();
                if (!s || s->Taken()) return;
                // The argument is evaluated before take runs, so the grant is recorded before the
                // slot is marked taken.
                s->take(kept, RewardPanel::RecordGrant(GetPack(kept)));
            },
            price - data->Coin(), kSpendSource, nullptr, "ok", 0);
        return;
    }
    const long long ticket = RewardPanel::RecordGrant(GetPack(*offer));
    wallet.Take(game::Currency::Coin, price, kSpendSource);
    take(*offer, ticket);
}

void MarketChangeItem::btnAds_Onclick() {
    const auto offer = SavedOffer();
    auto* ads = AdsController::Required("MarketChangeItem");
    // asking_ blocks a second request while one is pending, when the taken flag is still unset.
    // Only the second callback below clears it.
    if (!offer || Taken() || asking_ || !ads || offer->idItemChange != RewardedAd) return;
    asking_ = true;
    engine::Weak<MarketChangeItem> self(this);
    ads->ShowVideoReward(
        [self] {
            auto* s = self.get();
            // Reads the offer again instead of capturing it, since the slot may have changed or
            // been destroyed while the ad was running.
            const auto paid = s ? s->SavedOffer() : std::nullopt;
            if (!s || !paid || s->Taken()) return;
            // Ad removal has no pack to grant, so it goes straight to the player data and opens no
            // reward panel.
            if (paid->idItem == kRewardNoAds) {
                s->setTaken(true);
                if (auto* data = DataController::Required("MarketChangeItem")) data->SetRemoveAdsInDay(true);
                s->Show();
                return;
            }
            s->take(*paid, RewardPanel::RecordGrant(GetPack(*paid)));
        },
        [self] {
            if (auto* s = self.get()) s->asking_ = false;
        },
        kPlacement);
}

}  // namespace game
