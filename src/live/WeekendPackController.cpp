/*
 * Decides whether the weekend offer shows, runs its countdown and opens the popup that fits the
 * player's class. On enable the icon caches the class, hides itself if the offer is locked, and
 * otherwise derives the window from the latest Saturday. A click or an automatic opening leads to
 * OnClickPack, which reads the class afresh.
 */
#include "live/WeekendPackController.h"

#include "data/Utils.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "live/OfferWindow.h"

namespace game {

namespace {
constexpr int kSunday = 0, kSaturday = 6;
}

std::vector<std::string> WeekendPackController::DefaultPackIds() {
    return {"hotel_weekend_pack_1", "hotel_weekend_pack_2", "hotel_weekend_pack_3", "hotel_weekend_pack_4"};
}

std::vector<PackPopupTemplate> WeekendPackController::DefaultTemplates() {
    std::vector<PackPopupTemplate> out;
    for (const auto& id : DefaultPackIds()) {
        PackPopupTemplate t;
        t.packId = id;
        t.title = "Weekend Sale";
        out.push_back(t);
    }
    return out;
}

bool WeekendPackController::IsUnlocked() const {
    const int weekday = Utils::LocalNow().dayOfWeek;
    // An active icon uses the class cached by onEnable; an inactive one has no current value, so
    // the class is looked up.
    const int playerClass = isActiveAndEnabled() ? playerLevel : OfferWindow::PlayerClass();
    return OfferWindow::HasBoughtAnyPack() && (weekday == kSaturday || weekday == kSunday) &&
           playerClass > kFirstClass - 1;
}

double WeekendPackController::GetLatestSaturday() { return OfferWindow::LatestSaturday(); }

void WeekendPackController::onEnable() {
    // Must come before IsUnlocked, which can read this cached value.
    playerLevel = OfferWindow::PlayerClass();
    const bool unlocked = IsUnlocked();
    gameObject().setActive(unlocked);
    if (!unlocked) return;
    timeStamp = static_cast<float>(GetLatestSaturday());
    for (const auto& id : packIds) OfferWindow::SetFirstSpawn(id, timeStamp);
    // The window ends packLifeTime after Saturday 00:00, however late the icon was enabled, so an
    // icon enabled 10 hours in has 38 hours left.
    const double end = static_cast<double>(timeStamp) + packLifeTime;
    engine::Weak<engine::GameObject> self(gameObject());
    startRoutine(OfferCountDown(countDownText, [end] { return end; }, [self] {
        if (auto* o = self.get()) o->setActive(false);
    }));
}

void WeekendPackController::OnClickPack(std::function<void()> onClose) {
    // Class 3 maps to template 0 and class 6 to template 3. With no template for the class,
    // onClose is called at once so that a waiting caller can go on.
    const int index = OfferWindow::PlayerClass() - kFirstClass;
    if (index < 0 || index >= static_cast<int>(packPrefabs.size())) {
        if (onClose) onClose();
        return;
    }
    auto& popup = PackController::Open(packPrefabs[static_cast<size_t>(index)]);
    popup.onClose = std::move(onClose);
}

void WeekendPackController::SilentSpawnPack(std::function<void()> onClose) {
    OfferWindow::OpenWithCooldown(OfferWindow::kDailyWeekendKey, kCooldown, 0,
                                  [this, onClose] { OnClickPack(onClose); }, onClose);
}

}  // namespace game
