/*
 * Fills a pack's labels from the catalogue and carries a press through the store to the listeners.
 * PurchaseProduct marks the button as pending and sends the request; the answer first completes a
 * bought pack in the catalogue, then reaches onStoreAnswer, which clears the mark and calls the
 * complete or the failed listeners. The product id comes either from the field before start or
 * later through SetupIAP.
 */
#include "live/ZubIAPButton.h"

#include <cstdio>

#include "backend/analytics/TavriAnalytics.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "live/IAPPackController.h"
#include "platform/store/Store.h"

namespace game {

namespace {

constexpr int64_t kPurchaseStarted = -1;

std::string priceText(float price) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%.2f", price);
    return buffer;
}

// Text made up only of whitespace gives an empty string, which also keeps the substr below from
// starting at npos.
std::string trimmed(const std::string& s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

void setText(const engine::Weak<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.get()) t->setText(value);
}

}  // namespace

// A button flagged isNullProduct gets no click handler here; it waits for SetupIAP to name its
// pack.
void ZubIAPButton::start() {
    if (isNullProduct) return;
    bindClick();
    if (productId.empty()) engine::logError("ZubIAPButton: the button " + name() + " has no product id");
}

void ZubIAPButton::bindClick() {
    auto* button = getComponent<engine::ui::Button>();
    if (!button) return;
    // Both start and SetupIAP come through here, so old handlers are removed to keep one press
    // from asking twice. Handlers added by others to this Button are removed as well.
    button->removeAllListeners();
    button->addClickListener([this] { PurchaseProduct(); });
}

void ZubIAPButton::SetupIAP(const std::string& packId) {
    engine::log("productId : " + packId);
    productId = packId;
    bindClick();
    if (packId.empty()) engine::logError("ZubIAPButton: the button " + name() + " has no product id");
    // Other buttons take their texts from onEnable or a direct call to UpdateText, not from here.
    if (isNullProduct) UpdateText();
}

void ZubIAPButton::UpdateText() {
    auto* catalogue = IAPPackController::TryInstance();
    const Pack* pack = catalogue ? catalogue->GetPackById(productId) : nullptr;
    // An unknown product leaves the labels as they were.
    if (!pack) return;
    setText(titleTextTMP, pack->name);
    std::string description;
    if (pack->gem > 0) description += std::to_string(pack->gem) + " gems";
    // The comma goes in only after earlier text: 50 gems and 2000 coins give "50 gems, 2000
    // coins", coins alone give "2000 coins".
    if (pack->coin > 0) description += (description.empty() ? "" : ", ") + std::to_string(pack->coin) + " coins";
    if (pack->unlimitedHeartTime > 0)
        description += (description.empty() ? "" : ", ") + std::to_string(pack->unlimitedHeartTime / 60) +
                       " min unlimited energy";
    setText(descriptionTextTMP, description);
    setText(priceTextTMP, trimmed(priceText(pack->price)));
}

void ZubIAPButton::PurchaseProduct() {
    engine::log("ZubIAPButton - PurchaseProduct: " + productId);
    if (productId.empty() || purchasing_) return;
    auto* catalogue = IAPPackController::TryInstance();
    // The pack is needed only for its name in the event; an unknown one is logged with an empty
    // name and still goes to the store.
    const Pack* pack = catalogue ? catalogue->GetPackById(productId) : nullptr;
    backend::TavriAnalytics::LogEvent("iap_progress", {{"orderId", productId},
                                                       {"productName", pack ? pack->name : std::string()},
                                                       {"status", kPurchaseStarted}});
    // Set before the store is called, so an answer that arrives during the call can clear it.
    purchasing_ = true;
    engine::Weak<ZubIAPButton> self(this);
    // The answer works with this copy, because SetupIAP may change productId while the purchase is
    // pending.
    std::string packId = productId;
    platform::Store::get().purchase(packId, [self, packId](const platform::PurchaseResult& r) {
        bool bought = r.outcome == platform::PurchaseOutcome::Bought;
        // Any outcome other than Cancelled maps to PaymentDeclined; for a bought pack the reason
        // goes unused.
        auto reason = r.outcome == platform::PurchaseOutcome::Cancelled ? PurchaseFailureReason::UserCancelled
                                                                         : PurchaseFailureReason::PaymentDeclined;
        // A confirmed purchase is completed even when the button went away meanwhile.
        if (bought)
            if (auto* catalogue = IAPPackController::TryInstance(); !catalogue || !catalogue->CompletePurchase(packId, r.orderId))
                return;
        if (auto* button = self.get()) button->onStoreAnswer(packId, bought, r.orderId, reason);
    });
}

void ZubIAPButton::onStoreAnswer(const std::string& packId, bool bought, const std::string&,
                                 PurchaseFailureReason reason) {
    // Cleared before the listeners run, so one of them can start another purchase.
    purchasing_ = false;
    if (bought) {
        complete_.invoke(this, "purchase complete", packId);
        return;
    }
    engine::log("ZubIAPButton - Purchase failed: " + packId + " (" + std::to_string(static_cast<int>(reason)) + ")");
    failed_.invoke(this, "purchase failed", packId, reason);
}

}  // namespace game
