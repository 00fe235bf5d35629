/*
 * Loads the pack catalogue and turns a confirmed order or a claimed reward into changes of the
 * player's record. Both routes use the same grant step, save the record and then announce the
 * change on the message bus. When a reward panel is set, claims go to it instead and it takes over
 * the close callback.
 */
#include "live/IAPPackController.h"

#include "data/DataController.h"
#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "data/Wallet.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/Resources.h"

namespace game {

namespace {

// Gems, coins, unlimited energy and boosters of a pack; the caller saves.
void grant(DataController& data, const Pack& pack, const std::string& gemSource) {
    // Gems are the one part logged as earned, under the source the caller gives: "IAP" for a
    // purchase, the pack's own id for a claim.
    auto& record = data.gameData();
    if (pack.gem > 0) {
        record.gem = Wallet::HeldSum(record.gem, pack.gem);
        Wallet::LogEarn(Currency::Gem, gemSource.c_str(), pack.gem);
    }
    if (pack.coin > 0) record.coin = Wallet::HeldSum(record.coin, pack.coin);
    // Extends the stored duration instead of replacing it: 600 held plus 1800 from the pack gives
    // 2400.
    data.SetUnlimitedHeartDuration(data.UnlimitedHeartDuration() + pack.unlimitedHeartTime);
    // Items and amounts are paired by position and the shorter list sets the end, so three items
    // with two amounts grant two boosters.
    for (size_t i = 0; i < pack.items.size() && i < pack.amounts.size(); ++i) data.AddBoost(pack.items[i], pack.amounts[i]);
}

}  // namespace

void IAPPackController::onRegistered() {
    auto text = engine::Resources::get().loadText(kAsset);
    if (!text) {
        engine::logError(std::string("IAPPackController: the built-in \"") + kAsset + "\" asset is missing");
        return;
    }
    Load(*text);
}

bool IAPPackController::Load(const std::string& text) {
    std::string error;
    auto parsed = Packs::Parse(text, &error);
    if (!parsed) {
        engine::logError(std::string("IAPPackController: \"") + kAsset + "\" is unreadable: " + error);
        return false;
    }
    // Replaced only after a successful parse. Pack pointers obtained from GetPackById before this
    // point must not be used afterwards.
    catalogue_ = std::move(*parsed);
    return true;
}

bool IAPPackController::CompletePurchase(const std::string& packId, const std::string& orderId) {
    // The order is recorded before anything is granted, so a repeated confirmation stops here. An
    // empty orderId counts as an order like any other, so a second empty one is refused.
    if (!completedOrders_.insert(orderId).second) {
        engine::logWarning("IAPPackController: the order " + orderId + " was already completed; nothing granted again");
        return false;
    }
    engine::log("HandlePurchaseSucceeded: Purchase succeeded for product: " + packId);
    const Pack* pack = GetPackById(packId);
    auto& prefs = engine::Prefs::get();
    // A pack missing from the catalogue adds 0 to the total, but its purchase is still stamped and
    // listed below.
    prefs.setFloat(kTotalSpentKey, prefs.getFloat(kTotalSpentKey, 0) + (pack ? pack->price : 0));
    // Despite the key's suffix, the value is a day of the year and not a time stamp.
    prefs.setInt(packId + kBoughtDaySuffix, Utils::LocalNow().dayOfYear);
    prefs.save();
    if (auto* data = DataController::Required("IAPPackController"); data && data->HasGameData()) {
        data->gameData().packsHaveBuy.push_back(packId);
        if (pack) grant(*data, *pack, kGemSource);
        else engine::logError("IAPPackController: " + packId + " is not in the catalogue; nothing to grant");
        // Saved before the messages go out, so listeners that react to them find the purchase
        // already in the record.
        data->SaveData();
    }
    if (auto* bus = MessageManager::TryInstance()) {
        bus->SendMessage(Message(ZubMessageType::OnBuyIAP, {packId}));
        bus->SendMessage(Message(ZubMessageType::OnDataChange));
    }
    return true;
}

long long IAPPackController::RecordGrant(const Pack& pack) { return rewardPanel_ ? rewardPanel_->RecordGrant(pack) : 0; }

void IAPPackController::ShowRewardPanel(const Pack& pack, bool shouldPlayReward, std::function<void()> onClose,
                                        bool shouldClaim, bool canShowAds, const std::string& adsName, int skin,
                                        long long recorded) {
    if (rewardPanel_) {
        rewardPanel_->Open(pack, shouldPlayReward, std::move(onClose), shouldClaim, canShowAds, adsName, skin, recorded);
        return;
    }
    // No panel to take the reward from: a claim is granted at once, so it is never lost.
    if (shouldClaim)
        if (auto* data = DataController::Required("IAPPackController"); data && data->HasGameData()) {
            grant(*data, pack, pack.id);
            data->SaveData();
            if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
        }
    // Runs even when nothing was claimed or no game data was available, so the caller's flow
    // continues.
    if (onClose) onClose();
}

}  // namespace game
