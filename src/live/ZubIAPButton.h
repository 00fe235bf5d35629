#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Listeners.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

namespace game {

// Why a purchase did not complete, as its failure listeners receive it.
enum class PurchaseFailureReason { None = 0, UserCancelled = 1, PaymentDeclined = 2 };

// The buy button of one pack: a press asks the store for the pack; once the store confirms it,
// the buy action's bookkeeping grants the pack once (IAPPackController::CompletePurchase) and the
// purchase-complete listeners do their follow-up; a cancelled or failed purchase goes to the
// purchase-failed listeners. One press per purchase: presses are ignored while one is pending.
class ZubIAPButton : public engine::Component {
public:
    std::string productId;
    bool isNullProduct = false;
    engine::Weak<engine::ui::Text> titleTextTMP, descriptionTextTMP, priceTextTMP;

    using CompleteCallback = std::function<void(const std::string& packId)>;
    using FailedCallback = std::function<void(const std::string& packId, PurchaseFailureReason reason)>;

    void SetupIAP(const std::string& packId);
    void AddPurchaseCompleteListener(CompleteCallback callback) { complete_.add(std::move(callback)); }
    engine::Connection ConnectPurchaseCompleteListener(CompleteCallback callback) { return complete_.connect(std::move(callback)); }
    void AddPurchaseFailedListener(FailedCallback callback) { failed_.add(std::move(callback)); }
    engine::Connection ConnectPurchaseFailedListener(FailedCallback callback) { return failed_.connect(std::move(callback)); }
    void UpdateText();
    void PurchaseProduct();
    bool IsPurchasing() const { return purchasing_; }

    void start() override;
    void onEnable() override { UpdateText(); }

private:
    void bindClick();
    void onStoreAnswer(const std::string& packId, bool bought, const std::string& orderId, PurchaseFailureReason reason);

    engine::Listeners<const std::string&> complete_;
    engine::Listeners<const std::string&, PurchaseFailureReason> failed_;
    bool purchasing_ = false;
};

}  // namespace game
