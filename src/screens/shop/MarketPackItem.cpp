/*
 * Shows one catalogue pack with its buy button and remembers whether it was bought. SetPack stores
 * a newly drawn pack and clears the bought flag, SetItem reuses the stored one, and both start
 * show, which fills the texts from preferences after a short delay. A completed purchase reaches
 * BuyComplete through the listener connected in start; it sets the flag and runs show again, which
 * swaps the button for the collected label.
 */
#include "screens/shop/MarketPackItem.h"

#include <nlohmann/json.hpp>

#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/ShopElement.h"
#include "live/ZubIAPButton.h"
#include "platform/firebase/Analytics.h"
#include "services/accounts/FirebaseServiceController.h"

namespace game {

namespace {
// Serves as the index of the sixth text and also as the highest booster number, since boosters 1
// to 5 use indexes 0 to 4.
constexpr int kUnlimitedEntry = 5;
constexpr int kBoostDivisor = 1000000;
constexpr int kDefaultBoostEntry = 1;
constexpr int kSecondsPerMinute = 60;

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}
}  // namespace

MarketPackItem& MarketPackItem::Build(engine::GameObject& slot, int number) {
    auto& self = slot.addComponent<MarketPackItem>();
    self.idItem = number;
    self.nameText = slot.createChild("Name").addComponent<engine::ui::Text>();
    self.gemText = slot.createChild("Gems").addComponent<engine::ui::Text>();
    auto& tag = slot.createChild("SaleTag");
    self.saleText = tag.addComponent<engine::ui::Text>();
    self.saleTag = tag;
    for (int i = 0; i < kEntries; ++i) {
        auto& entry = slot.createChild("Entry" + std::to_string(i));
        self.entries.emplace_back(entry.addComponent<engine::ui::Text>());
        entry.setActive(false);
    }
    auto& buy = slot.createChild("BuyButton");
    buy.addComponent<engine::ui::Button>();
    auto& button = buy.addComponent<ZubIAPButton>();
    button.priceTextTMP = buy.createChild("Price").addComponent<engine::ui::Text>();
    buy.addComponent<ShopElement>();  // shows what the buy action granted
    self.buyButton = button;
    auto& collected = slot.createChild("Collected");
    collected.addComponent<engine::ui::Text>("Collected");
    self.collected = collected;
    return self;
}

// The listener captures this directly, not through a weak reference, so onDestroy has to
// disconnect it before the component goes away.
void MarketPackItem::start() {
    if (auto* button = buyButton.get())
        listener_ = button->ConnectPurchaseCompleteListener([this](const std::string& id) { BuyComplete(id); });
}

void MarketPackItem::onDestroy() {
    listener_.disconnect();
}

std::optional<Pack> MarketPackItem::SavedPack() const {
    auto j = nlohmann::json::parse(engine::Prefs::get().getString(kSaveKey + std::to_string(idItem), ""), nullptr, false);
    if (!j.is_object()) return std::nullopt;
    // Converting to Pack throws when a field has the wrong type. Such a pack counts as absent, and
    // SetItem then hides the slot.
    try {
        return j.get<Pack>();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool MarketPackItem::Bought() const { return engine::Prefs::get().getInt(kBoughtKey + std::to_string(idItem), 0) == 1; }

void MarketPackItem::bind(const std::string& packId) {
    if (auto* button = buyButton.get()) button->SetupIAP(packId);
}

void MarketPackItem::SetPack(const Pack& pack) {
    // An earlier SetItem may have hidden the slot for lack of a pack.
    gameObject().setActive(true);
    auto& prefs = engine::Prefs::get();
    prefs.setInt(kBoughtKey + std::to_string(idItem), 0);
    nlohmann::json j = pack;
    prefs.setString(kSaveKey + std::to_string(idItem), j.dump());
    prefs.save();
    // Binds every time because the new pack's id can differ from the one the button holds. Setting
    // bound_ spares later SetItem calls from binding again.
    bind(pack.id);
    bound_ = true;
    startRoutine(show());
}

void MarketPackItem::SetItem() {
    const auto pack = SavedPack();
    gameObject().setActive(pack.has_value());
    if (!pack) return;
    nlohmann::json j = *pack;
    engine::log(j.dump());
    engine::log("pack.id:" + pack->id);
    // Reopening the screen calls this repeatedly, but the button needs its pack id only once until
    // SetPack brings another.
    if (!bound_) {
        bound_ = true;
        engine::log("Set Up: " + pack->id);
        bind(pack->id);
    }
    startRoutine(show());
}

// Reads the pack after the wait, not before, so a run started earlier still shows what is stored
// by then. Entries are hidden first so that lines of a previous pack do not linger.
engine::Routine MarketPackItem::show() {
    co_await engine::waitRealtime(kShowDelaySeconds);
    const auto pack = SavedPack();
    if (!pack) co_return;
    for (auto& e : entries)
        if (auto* t = e.get()) t->gameObject().setActive(false);
    setActive(saleTag, pack->tagSale > 0);
    if (auto* t = saleText.get(); t && pack->tagSale > 0) t->setText(std::to_string(static_cast<int>(pack->tagSale)) + "% off");
    if (auto* t = nameText.get(); t && !pack->name.empty()) t->setText(pack->name);
    if (auto* t = gemText.get()) t->setText(std::to_string(pack->gem > 0 ? pack->gem : 0) + " gems");
    auto entry = [this](size_t index, const std::string& text) {
        if (index >= entries.size()) return;
        if (auto* t = entries[index].get()) {
            t->setText(text);
            t->gameObject().setActive(true);
        }
    };
    for (size_t j = 0; j < pack->items.size() && j < pack->amounts.size(); ++j) {
        // The millions of the id choose the line: 3000001 gives 3 and so index 2. An id outside 1
        // to 5 million-steps goes to index 1, and two items with the same index leave only the
        // later text. The loop ends at the shorter of the two lists.
        const int slot = pack->items[j] / kBoostDivisor;
        entry(slot >= 1 && slot <= kUnlimitedEntry ? static_cast<size_t>(slot - 1) : kDefaultBoostEntry,
              Utils::GetNameBoost(pack->items[j]) + " x" + std::to_string(pack->amounts[j]));
    }
    // Heart time has its own line after the boosters and is cut to whole minutes, so 3600 seconds
    // read 60 min.
    if (pack->unlimitedHeartTime > 0)
        entry(kUnlimitedEntry, Utils::GetNameBoost(kRewardUnlimitedHeart) + " " +
                                   std::to_string(pack->unlimitedHeartTime / kSecondsPerMinute) + " min");
    const bool bought = Bought();
    if (auto* button = buyButton.get()) button->gameObject().setActive(!bought);
    setActive(collected, bought);
}

// The flag must be stored before show runs, because show reads it back to choose between the
// button and the collected label.
void MarketPackItem::BuyComplete(const std::string& packId) {
    auto& prefs = engine::Prefs::get();
    prefs.setInt(kBoughtKey + std::to_string(idItem), 1);
    prefs.save();
    startRoutine(show());
    if (!FirebaseServiceController::IsTester())
        platform::Analytics::get().logEvent("daily_market", {{"market_accept", "offer_" + packId}});
}

}  // namespace game
