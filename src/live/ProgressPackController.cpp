/*
 * Runs the lobby button of one saved progress gift, from its countdown to its purchase or expiry.
 * Init copies the sale, looks up the lifetime of its pack and starts the countdown, and a click
 * opens the popup of the sale's tier. Buying and running out both end in removeSale, which takes
 * the sale out of the saved game data and writes the save. Automatic openings go through
 * SilentSpawnPack, which stamps a cooldown key that HasCoolDownRefresh reads back.
 */
#include "live/ProgressPackController.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/tables/LevelDataController.h"
#include "data/Utils.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "live/IAPPackController.h"
#include "live/OfferWindow.h"

namespace game {

// The position in this list is the sale's iapType, so iapType 2 means "hotel_progress_pack_3".
// DefaultTemplates keeps the same order, so one index fits both lists.
std::vector<std::string> ProgressPackController::DefaultPackIds() {
    return {"hotel_progress_pack_1", "hotel_progress_pack_2", "hotel_progress_pack_3", "hotel_progress_pack_4"};
}

std::vector<PackPopupTemplate> ProgressPackController::DefaultTemplates() {
    std::vector<PackPopupTemplate> out;
    for (const auto& id : DefaultPackIds()) {
        PackPopupTemplate t;
        t.packId = id;
        out.push_back(t);
    }
    return out;
}

std::vector<std::string> ProgressPackController::DefaultTitleKeys() {
    return {"Seoul_Simmo_Gift", "China_Gift", "Gouda_Gift", "Japan_Gift", "Giza_Gift", "Tokyo_Gift"};
}

std::vector<std::string> ProgressPackController::DefaultTitles() {
    return {"Seoul Simmo Gift", "China's Gift", "Gouda's Gift", "Japan's Gift", "Giza's Gift", "Tokyo's Gift"};
}

// iapType comes from saved data and indexes both packIds and packsPrefab, which are public and can
// differ in length, so it must fit both.
bool ProgressPackController::validTier() const {
    return salePack.iapType >= 0 && salePack.iapType < static_cast<int>(packIds.size()) &&
           salePack.iapType < static_cast<int>(packsPrefab.size());
}

// Hotels count from 1 and titles from 0: with the default keys, hotel 3 reads index 2,
// "Gouda_Gift". An unknown tier or pack leaves the lifetime at 0, which puts the gift's end at its
// own time stamp.
void ProgressPackController::Init(const ProgressSale& sale) {
    salePack = sale;
    timeStamp = sale.timeStamp;
    auto* catalogue = IAPPackController::Required("ProgressPackController");
    const Pack* pack = validTier() && catalogue ? catalogue->GetPackById(packIds[static_cast<size_t>(sale.iapType)]) : nullptr;
    packLifeTime = pack ? pack->lifeTime : 0;
    if (auto* label = packName.get()) label->setText(GetPackageTitle(sale.hotel - 1));
    tasks_.push_back(startCountDown());
}

engine::Task<void> ProgressPackController::startCountDown() {
    engine::Weak<ProgressPackController> self(this);
    co_await engine::delay(kStartDelayMs);
    auto* gift = self.get();
    if (!gift) co_return;
    // The end is computed once and captured by value, so later changes to timeStamp or
    // packLifeTime do not move a running countdown.
    const double end = static_cast<double>(gift->timeStamp) + gift->packLifeTime;
    gift->startRoutine(OfferCountDown(gift->countDown, [end] { return end; }, [self] {
        if (auto* g = self.get()) {
            g->removeSale(true);
            g->gameObject().setActive(false);
        }
    }));
}

// An index outside titlesKey gives an empty title. A key with no partner in titles is still looked
// up, with an empty fallback text.
std::string ProgressPackController::GetPackageTitle(int index) const {
    if (index < 0 || index >= static_cast<int>(titlesKey.size())) return {};
    const std::string fallback = index < static_cast<int>(titles.size()) ? titles[static_cast<size_t>(index)] : "";
    return engine::Localization::get().text(titlesKey[static_cast<size_t>(index)], fallback);
}

// The sale is found by equality with the copy taken in Init. If it is already gone, nothing is
// erased, but the save is still written when asked for.
void ProgressPackController::removeSale(bool save) {
    auto* data = DataController::Required("ProgressPackController");
    if (!data || !data->HasGameData()) return;
    auto& sales = data->gameData().progressSales;
    auto it = std::find(sales.begin(), sales.end(), salePack);
    if (it != sales.end()) sales.erase(it);
    if (save) data->SaveData();
}

// The popup comes back from Open not yet started, so onBought is set before Init. The callback
// holds a weak handle because the gift can disappear while its popup is open.
void ProgressPackController::OnClick() {
    if (!validTier()) return;
    auto& popup = PackController::Open(packsPrefab[static_cast<size_t>(salePack.iapType)]);
    engine::Weak<ProgressPackController> self(this);
    popup.onBought = [self](const std::string&) {
        auto* gift = self.get();
        // Only the first purchase report counts; a repeat would run onRemoved a second time.
        if (!gift || gift->bought_) return;
        gift->bought_ = true;
        // Saved at once: a bought gift stays bought across a restart.
        gift->removeSale(true);
        if (gift->onRemoved) gift->onRemoved(*gift);
        gift->gameObject().setActive(false);
    };
    popup.Init(GetPackageTitle(salePack.hotel - 1), std::to_string(salePack.hotel));
}

// Tier and hotel both enter the key, so each such pair has its own cooldown: with the default ids,
// tier 0 at hotel 2 gives "hotel_progress_pack_1_timestamp_2".
std::string ProgressPackController::cooldownKey() const {
    const std::string id = validTier() ? packIds[static_cast<size_t>(salePack.iapType)] : std::string();
    return id + kTimestampInfix + std::to_string(salePack.hotel);
}

// True when more than 900 seconds have passed since the last automatic opening and some lifetime
// is left. The kNeverOpened stamp of -1000 lies further back than the cooldown even from time 0,
// so a first opening is not held up.
bool ProgressPackController::HasCoolDownRefresh() const {
    const double now = Utils::Now();
    return now - OfferWindow::ReadStamp(cooldownKey(), kNeverOpened) > kCooldown &&
           static_cast<double>(packLifeTime) + timeStamp - now > 0;
}

// Does not check the cooldown itself; that is the caller's part through HasCoolDownRefresh. A
// result of 11 or 12 for hotel 1 returns before the stamp is written, so a suppressed opening uses
// up no cooldown. A click by the player goes straight to OnClick and leaves the stamp alone.
void ProgressPackController::SilentSpawnPack() {
    auto* levels = LevelDataController::Required("ProgressPackController");
    const int done = levels ? levels->GetLatestLevelDoneByHotel(1) : 0;
    if (done >= kQuietFrom && done <= kQuietTo) return;
    auto& prefs = engine::Prefs::get();
    prefs.setFloat(cooldownKey(), OfferWindow::StampNow());
    prefs.save();
    OnClick();
}

}  // namespace game
