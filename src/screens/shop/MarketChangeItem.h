#pragma once
#include <optional>
#include <random>
#include <string>

#include "data/tables/MarketDataController.h"
#include "data/tables/Pack.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// One exchange slot of the daily market: an item for coins, gems or a rewarded ad, taken once a day.
//
// The item is on the pending-grant ledger before the slot is marked taken.
class MarketChangeItem : public engine::Component {
public:
    static constexpr const char* kSaveKey = "MarketItemChangeSave_";
    static constexpr const char* kTakenKey = "HaveBuyItemChangeInDay";
    static constexpr const char* kPlacement = "market_item_button";
    static constexpr const char* kSpendSource = "market";
    static constexpr int kBoxLook = 2;
    enum Currency { Coins = 0, Gems = 1, RewardedAd = 2 };

    int idItem = 0;  // the slot's number, keying its preferences
    engine::Weak<engine::GameObject> adButton, changeButton, takenText, collectedImage;
    engine::Weak<engine::ui::Text> amountText, priceText, nameText;
    engine::Weak<engine::ui::Image> itemImage, priceIcon;
    std::string noCoinPanelPrefab = "NoCoinPanel";

    static MarketChangeItem& Build(engine::GameObject& slot, int number);
    // The offer drawn from a record: amounts from [min, max) or [value]; nothing for item 2.
    static MarketChangeItemSave Draw(const MarketModelChange& record, std::mt19937& random);
    static int DrawAmount(const std::vector<int>& range, std::mt19937& random);
    // The pack an offer grants.
    static Pack GetPack(const MarketChangeItemSave& offer);
    // The analytics kind of an offer.
    static std::string OfferKind(const MarketChangeItemSave& offer);
    static std::string AmountText(const MarketChangeItemSave& offer);

    // Stores a new offer for the day (not taken) and shows it.
    void SetOffer(const MarketChangeItemSave& offer);
    // The stored offer; one that cannot be read is deleted with a log line and reads as none.
    std::optional<MarketChangeItemSave> SavedOffer() const;
    bool Taken() const;
    void Show();

    void btnChange_Onclick();
    void btnAds_Onclick();

private:
    static std::nullopt_t dropOffer(const std::string& key, const std::string& problem);
    void take(const MarketChangeItemSave& offer, long long ticket);
    void openReward(const MarketChangeItemSave& offer, long long ticket);
    void logAccept(const MarketChangeItemSave& offer) const;
    void setTaken(bool taken);
    bool asking_ = false;
};

}  // namespace game
