/*
 * Shows a pack icon on weekdays to players of class 3 and up who have bought some pack before, but
 * none of this offer's packs today. Enabling reads the class, checks for purchases, subscribes to
 * data changes and, if the offer is unlocked, starts a countdown to midnight whose callback hides
 * the icon. A click opens the popup for the player's class.
 */
#include "live/DailyPackController.h"

#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "live/OfferWindow.h"

namespace game {

namespace {
constexpr int kSunday = 0, kSaturday = 6;
}

std::vector<std::string> DailyPackController::DefaultPackIds() {
    return {"hotel_dailypack_low1", "hotel_dailypack_medium1", "hotel_dailypack_high1", "hotel_dailypack_high3"};
}

std::vector<PackPopupTemplate> DailyPackController::DefaultTemplates() {
    std::vector<PackPopupTemplate> out;
    for (const auto& id : DefaultPackIds()) {
        PackPopupTemplate t;
        t.packId = id;
        t.title = "Daily Deal";
        t.stock = true;
        out.push_back(t);
    }
    return out;
}

bool DailyPackController::IsUnlocked() const {
    const int weekday = Utils::LocalNow().dayOfWeek;
    return OfferWindow::HasBoughtAnyPack() && weekday != kSunday && weekday != kSaturday &&
           playerLevel > kFirstClass - 1 && !hasBought;
}

void DailyPackController::CheckForBought() {
    const int today = Utils::LocalNow().dayOfYear;
    // The default of -1 equals no day of the year, so a pack without a stored day does not count
    // as bought.
    for (const auto& id : packIds)
        if (engine::Prefs::get().getInt(id + OfferWindow::kBoughtDaySuffix, -1) == today) hasBought = true;
    gameObject().setActive(IsUnlocked());
}

void DailyPackController::onEnable() {
    playerLevel = OfferWindow::PlayerClass();
    CheckForBought();
    // The flag keeps a second enable from subscribing twice, as the subscription outlasts a
    // disable and ends in onDestroy.
    if (auto* bus = MessageManager::TryInstance(); bus && !listening_) {
        messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
        listening_ = true;
    }
    if (!IsUnlocked()) return;
    timeStamp = static_cast<float>(OfferWindow::TodayStart());
    for (const auto& id : packIds) OfferWindow::SetFirstSpawn(id, timeStamp);
    engine::Weak<engine::GameObject> self(gameObject());
    const double midnight = OfferWindow::TodayStart() + OfferWindow::kSecondsPerDay;
    startRoutine(OfferCountDown(
        countDownText, [midnight] { return midnight; },
        [self] { if (auto* o = self.get()) o->setActive(false); }));
}

void DailyPackController::onDestroy() {
    messages_.Clear();
    listening_ = false;
}

void DailyPackController::Handle(const Message& message) {
    // Since CheckForBought can also activate the object, the activeSelf test keeps a data change
    // from bringing back a hidden icon.
    if (message.type == ZubMessageType::OnDataChange && gameObject().activeSelf()) CheckForBought();
}

void DailyPackController::OnClickPack(std::function<void()> onClose) {
    // Class 3 gives index 0 and class 6 index 3. A class without a template opens nothing but
    // still runs onClose, so a caller waiting for it can go on.
    const int index = playerLevel - kFirstClass;
    if (index < 0 || index >= static_cast<int>(packPrefabs.size())) {
        if (onClose) onClose();
        return;
    }
    auto& popup = PackController::Open(packPrefabs[static_cast<size_t>(index)]);
    popup.onClose = std::move(onClose);
}

void DailyPackController::SilentSpawn(std::function<void()> onClose) {
    OfferWindow::OpenWithCooldown(OfferWindow::kDailyWeekendKey, kCooldown, 0,
                                  [this, onClose] { OnClickPack(onClose); }, onClose);
}

}  // namespace game
