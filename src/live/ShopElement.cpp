/*
 * Listens to the buy button on the same object and, once a purchase completes, stores the pack's
 * mark, shows the reward panel and then tells the bus.
 */
#include "live/ShopElement.h"

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "live/IAPPackController.h"
#include "live/ZubIAPButton.h"

namespace game {

void ShopElement::start() {
    auto* button = getComponent<ZubIAPButton>();
    if (!button) return;
    complete_ = button->ConnectPurchaseCompleteListener([this](const std::string& id) { OnCompletePurchase(id); });
    failed_ = button->ConnectPurchaseFailedListener([](const std::string&, PurchaseFailureReason) {});
}

// The completion listener captures a bare this, so it must be cut before the component is gone.
void ShopElement::onDestroy() {
    complete_.disconnect();
    failed_.disconnect();
}

void ShopElement::OnCompletePurchase(const std::string& packId) {
    auto* catalogue = IAPPackController::Required("ShopElement");
    const Pack* pack = catalogue ? catalogue->GetPackById(packId) : nullptr;
    // A pack id the catalogue does not know leaves no mark and sends no message.
    if (!pack) return;
    auto& prefs = engine::Prefs::get();
    prefs.setInt(packId, 1);
    prefs.save();
    catalogue->ShowRewardPanel(*pack, false, nullptr, false, false, "default", kBoxLook);
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnBuyIAP, {packId}));
}

}  // namespace game
