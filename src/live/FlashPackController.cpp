/*
 * Picks the flash offer for the player's class and opens it through PackController, with
 * OfferWindow enforcing the cooldown. The class indexes both packIds and packPrefabs, so the two
 * lists must keep the same order. A class outside a list opens nothing and runs onClose at once,
 * so a caller waiting on it can go on.
 */
#include "live/FlashPackController.h"

#include "data/DataController.h"
#include "live/OfferWindow.h"

namespace game {

std::vector<std::string> FlashPackController::DefaultPackIds() {
    std::vector<std::string> ids;
    for (int i = 0; i <= 6; ++i) ids.push_back("hotel_flash_pack_" + std::to_string(i));
    return ids;
}

std::vector<PackPopupTemplate> FlashPackController::DefaultTemplates() {
    std::vector<PackPopupTemplate> out;
    for (const auto& id : DefaultPackIds()) {
        PackPopupTemplate t;
        t.packId = id;
        t.title = "Flash Sale";
        out.push_back(t);
    }
    return out;
}

// A booster missing from the record counts as zero. With 3 losses, 1 move booster and 1 work
// booster the offer is unlocked; a second work booster locks it, while the move limit still allows
// 1.
bool FlashPackController::IsUnlocked() {
    auto* data = DataController::Required("FlashPackController");
    if (!data || !data->HasGameData()) return false;
    const auto& record = data->gameData();
    const auto* move = record.GetBoost(kMoveSpeed);
    const auto* work = record.GetBoost(kWorkSpeed);
    return record.lostCount >= kMinLosses && (move ? move->quantity : 0) <= kMaxMoveSpeed &&
           (work ? work->quantity : 0) < kMaxWorkSpeedBelow;
}

void FlashPackController::onEnable() {
    playerLevel = OfferWindow::PlayerClass();
    if (!IsUnlocked()) return;
    timeStamp = static_cast<float>(OfferWindow::TodayStart());
    // The first spawn is set to the start of today for the packs of all classes, so their windows
    // count from midnight and not from the moment a popup opens.
    for (const auto& id : packIds) OfferWindow::SetFirstSpawn(id, timeStamp);
}

void FlashPackController::OnClickPack(std::function<void()> onClose) {
    if (playerLevel < 0 || playerLevel >= static_cast<int>(packPrefabs.size())) {
        if (onClose) onClose();
        return;
    }
    auto& popup = PackController::Open(packPrefabs[static_cast<size_t>(playerLevel)]);
    popup.onClose = std::move(onClose);
}

// IsUnlocked is not tested here. The unset value 0 lies far enough back for a first call to open,
// and onClose is run either by the popup path or directly, not by both.
void FlashPackController::SilentSpawn(std::function<void()> onClose) {
    playerLevel = OfferWindow::PlayerClass();
    if (playerLevel < 0 || playerLevel >= static_cast<int>(packIds.size())) {
        if (onClose) onClose();
        return;
    }
    OfferWindow::OpenWithCooldown(packIds[static_cast<size_t>(playerLevel)] + OfferWindow::kTimestampSuffix, kCooldown,
                                  0, [this, onClose] { OnClickPack(onClose); }, onClose);
}

}  // namespace game
