/*
 * Leads the player through the starter pack stages, each on sale for its own lifetime from its
 * first spawn. onEnable picks the current stage and stores it in packIndex, currentPackId,
 * packLifeTime and timeStamp; the click and SilentSpawnPack work from these, so it has to run
 * before them. The offer hides itself when it is locked, when a pack has been bought or when its
 * countdown ends.
 */
#include "live/StarterPackController.h"

#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "live/IAPPackController.h"
#include "live/OfferWindow.h"

namespace game {

namespace {
constexpr int kUnlockLevelInFirstHotel = 5;
constexpr const char* kUnlimited = "Unlimited";
}  // namespace

const std::vector<std::string>& StarterPackController::packIds() {
    static const std::vector<std::string> ids{"hotel_starter_1", "hotel_starter_2", "hotel_starter_3"};
    return ids;
}

std::vector<PackPopupTemplate> StarterPackController::DefaultTemplates() {
    std::vector<PackPopupTemplate> out;
    for (size_t i = 0; i < packIds().size(); ++i) {
        PackPopupTemplate t;
        t.packId = packIds()[i];
        t.title = "Starter Pack";
        // The last stage is advertised without end, so its popup does not count a lifetime down.
        t.countDown = i + 1 < packIds().size();
        out.push_back(t);
    }
    return out;
}

bool StarterPackController::IsUnlocked() {
    auto* levels = LevelDataController::Required("StarterPackController");
    auto latest = levels ? levels->GetLatestLevel() : nullptr;
    if (!latest) return false;
    // In the first hotel, level 5 is still too early and level 6 unlocks the offer; any level of a
    // later hotel does so at once.
    const bool far = latest->chapter > 1 || (latest->chapter == 1 && latest->id > kUnlockLevelInFirstHotel);
    return far && !OfferWindow::HasBoughtAnyPack();
}

void StarterPackController::CheckCondition() {
    if (!IsUnlocked()) gameObject().setActive(false);
}

void StarterPackController::onEnable() {
    CheckCondition();
    if (auto* bus = MessageManager::TryInstance(); bus && !listening_) {
        messages_.Add(*bus, ZubMessageType::OnDataChange, *this);
        listening_ = true;
    }
    auto* catalogue = IAPPackController::TryInstance();
    const double now = Utils::Now();
    // Stops at the first stage whose time has not run out. If all have expired, the loop ends with
    // the members on the last stage, so that one is the fallback.
    for (int i = 0; i < kStages; ++i) {
        packIndex = i;
        currentPackId = packIds()[static_cast<size_t>(i)];
        const Pack* pack = catalogue ? catalogue->GetPackById(currentPackId) : nullptr;
        packLifeTime = pack ? pack->lifeTime : 0;
        timeStamp = OfferWindow::FirstSpawn(currentPackId);
        if (static_cast<double>(packLifeTime) + timeStamp - now > 0) break;
    }
    for (size_t i = 0; i < tittles.size(); ++i)
        if (auto* t = tittles[i].get()) t->setActive(static_cast<int>(i) == packIndex);
    if (OnLastStage()) {
        if (auto* t = countDown.get()) t->setText(kUnlimited);
        // The last stage shows a fixed text and starts no countdown.
        return;
    }
    // CheckCondition above may have switched the object off, and then no countdown is started.
    if (!gameObject().activeInHierarchy()) return;
    const double end = static_cast<double>(timeStamp) + packLifeTime;
    engine::Weak<engine::GameObject> self(gameObject());
    engine::Weak<StarterPackController> weak(this);
    startRoutine(OfferCountDown(
        countDown, [end] { return end; }, [self] { if (auto* o = self.get()) o->setActive(false); },
        [weak] { if (auto* s = weak.get()) s->CheckCondition(); }, true));
}

void StarterPackController::onDestroy() {
    messages_.Clear();
    listening_ = false;
}

void StarterPackController::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnDataChange && gameObject().activeSelf()) CheckCondition();
}

void StarterPackController::OnClick() {
    if (validIndex()) open(nullptr);
}

void StarterPackController::open(const std::function<void()>& onClose) {
    auto& popup = PackController::Open(packsPrefab[static_cast<size_t>(packIndex)]);
    popup.onClose = onClose;
}

bool StarterPackController::HasReachLimitSpawnCount() const {
    // The comparison is strict, so a count equal to kMaxSpawnIndex still allows one more spawn.
    return engine::Prefs::get().getInt(currentPackId + kSpawnSuffix, 0) > kMaxSpawnIndex;
}

bool StarterPackController::HasCoolDownRefresh() const {
    return Utils::Now() - OfferWindow::ReadStamp(currentPackId + OfferWindow::kTimestampSuffix, 0) > kCooldown;
}

// Opens the popup unasked if every limit allows it. onClose is called in both cases: at once on a
// refusal, or through the popup that receives it.
void StarterPackController::SilentSpawnPack(std::function<void()> onClose) {
    auto& prefs = engine::Prefs::get();
    const bool stamped = prefs.getFloat(currentPackId + OfferWindow::kFirstSpawnSuffix, PackController::kUnset) !=
                         PackController::kUnset;
    // Only the last stage is checked against its lifetime here; for earlier ones onEnable has
    // already picked a stage with time left.
    const bool within = !OnLastStage() || Utils::Now() - timeStamp <= packLifeTime;
    if (HasReachLimitSpawnCount() || !HasCoolDownRefresh() || !validIndex() || OfferWindow::HasBoughtAnyPack() ||
        !stamped || !within) {
        if (onClose) onClose();
        return;
    }
    // The count and the time stamp are saved before the popup opens; the spawn limit and the
    // cooldown read them on the next attempt.
    prefs.setInt(currentPackId + kSpawnSuffix, prefs.getInt(currentPackId + kSpawnSuffix, 0) + 1);
    prefs.setFloat(currentPackId + OfferWindow::kTimestampSuffix, OfferWindow::StampNow());
    prefs.save();
    open(onClose);
}

}  // namespace game
