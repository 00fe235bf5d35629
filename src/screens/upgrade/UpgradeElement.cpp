/*
 * Runs one item tile of the upgrade panel: its look, its selection and the timed delivery of a
 * bought level. Upgrade stores a start stamp and a pending flag, and the delivery routine counts
 * WaitTime down, delivers the item and redraws the tile. The stored stamp is what lasts: WaitTime
 * and timeStamp are working copies that onEnable and the return from the background take from it
 * again. Closing the panel therefore only stops the routine, and the next onEnable picks the
 * delivery up. The ad cut and the instant finish work by moving the stamp back.
 */
#include "screens/upgrade/UpgradeElement.h"

#include <algorithm>

#include "ads/AdsController.h"
#include "data/DataController.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/UpgradeDelivery.h"
#include "data/Utils.h"
#include "data/VipGate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/PushNotificationController.h"
#include "screens/upgrade/UpgradePanelState.h"

namespace game {

namespace {

constexpr double kBounceUp = 0.15, kBounceDown = 0.15, kBounceBack = 0.1;
constexpr float kBounceHigh = 1.15f, kBounceLow = 0.93f;
// A cleared stamp is 0, so a value below 1 means that no delivery is under way.
constexpr double kNoStamp = 1;

UpgradePanelState* panel() { return engine::Engine::current().findObjectOfType<UpgradePanelState>(); }

void setActive(const engine::Weak<engine::GameObject>& o, bool active) {
    if (auto* object = o.get()) object->setActive(active);
}

}  // namespace

const char* UpgradeElement::KindName(IdType type) {
    switch (type) {
        case IdType::RestRoom: return "room";
        case IdType::Machine: return "station";
        case IdType::Ingredient: return "ingredient";
        case IdType::Tip: return "tips";
    }
    return "item";
}

UpgradeElement& UpgradeElement::Build(engine::GameObject& tile, const ItemData& item, IdType type, int elementID) {
    auto& status = tile.createChild(item.name.empty() ? "Item " + std::to_string(item.id) : item.name)
                       .addComponent<engine::ui::Text>();
    auto& icon = tile.createChild("Icon").addComponent<engine::ui::Image>();
    auto& unlock = tile.createChild("UnlockText").addComponent<engine::ui::Text>();
    unlock.setVisible(false);  // the status line tells the lock
    auto& selection = tile.createChild("Selection");
    auto& recommend = tile.createChild("Recommend");
    auto& unlocked = tile.createChild("UnlockPanel");
    auto& mask = tile.createChild("Mask");
    auto& truck = tile.createChild("TruckIcon");
    auto& button = tile.addComponent<engine::ui::Button>();
    // Defers the component's wake-up to the end of this function; onEnable reads the id and the
    // icon, which are set below.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& self = tile.addComponent<UpgradeElement>();
    self.elementID = elementID;
    self.id = item.id;
    self.idType = type;
    self.elementName = item.name;
    // One sprite name per price, counted from 1: item 7 with three prices gets "7_1", "7_2" and
    // "7_3".
    for (size_t level = 1; level <= item.upgradePrices.size(); ++level)
        self.elementSprites.push_back(std::to_string(item.id) + "_" + std::to_string(level));
    self.statusText = status;
    self.elementIcon = icon;
    self.unlockText = unlock;
    self.selection = selection;
    self.recommmend = recommend;
    self.unlockPanel = unlocked;
    self.mask = mask;
    self.truckIcon = truck;
    engine::Weak<UpgradeElement> weak(self);
    button.addClickListener([weak] { if (auto* e = weak.get()) e->OnClick(); });
    return self;
}

const ItemData* UpgradeElement::Item() const {
    auto* hotels = HotelDataController::Required("UpgradeElement");
    return hotels ? hotels->GetItemDataById(id) : nullptr;
}

int UpgradeElement::Level() const {
    auto* data = DataController::Required("UpgradeElement");
    const auto* state = data && data->HasGameData() ? data->gameData().GetItem(id) : nullptr;
    // Level 1 is also the answer when there is no saved state or no game data.
    return state ? state->level : 1;
}

// ---- shown and hidden

void UpgradeElement::start() {
    // Taken once, before a bounce can change it; bounce uses it as the resting size.
    if (!scaleTaken_) {
        originScale = gameObject().transform().localScale;
        scaleTaken_ = true;
    }
}

void UpgradeElement::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) messages_.Add(*bus, ZubMessageType::OnBuyIAP, *this);
    // The stamp must be read before the routine starts, since delivery ends at once when it finds
    // none.
    takeStamp();
    delivery_ = startRoutine(delivery());
    InitiateElement();
}

void UpgradeElement::onDisable() {
    messages_.Clear();
    setActive(selection, false);
    // Stops the countdown but loses nothing: the stamp and the flag stay stored for the next
    // onEnable.
    stopAllRoutines();
}

void UpgradeElement::takeStamp() {
    auto* data = DataController::Required("UpgradeElement");
    timeStamp = 0;
    if (!data || !data->HasGameData()) return;
    auto stampOf = [&](int itemId) {
        const auto* s = data->gameData().GetItem(itemId);
        return s ? s->timeStamp : 0.0;
    };
    timeStamp = stampOf(id);
    // The latest stamp wins: an own stamp of 0 and a linked one of 500 give 500, which is enough
    // to start the delivery routine.
    for (int linked : additionalIds) timeStamp = std::max(timeStamp, stampOf(linked));
}

void UpgradeElement::onApplicationPause(bool paused) {
    if (paused || !isActiveAndEnabled()) return;
    auto* data = DataController::Required("UpgradeElement");
    const auto* s = data && data->HasGameData() ? data->gameData().GetItem(id) : nullptr;
    timeStamp = s ? s->timeStamp : 0;
    // No frames were counted in the background, so the wait is taken from the wall clock again.
    // The level indexes upgradeDuration, and an item past its last entry has no wait to read.
    if (const auto* item = Item(); item && static_cast<size_t>(Level()) < item->upgradeDuration.size())
        WaitTime = static_cast<float>(UpgradeDelivery::WaitLeft(id, Utils::Now()));
}

void UpgradeElement::Handle(const Message& message) {
    if (message.type != ZubMessageType::OnBuyIAP) return;
    // A running delivery loop sees the zero on its next frame and finishes.
    if (IsVipMember()) WaitTime = 0;
}

// ---- looks

void UpgradeElement::InitiateElement() {
    const auto* item = Item();
    auto* levels = LevelDataController::Required("UpgradeElement");
    auto current = levels ? levels->currentLevel : nullptr;
    auto& loc = engine::Localization::get();
    if (item) {
        elementName = loc.text("name_" + std::to_string(item->hotelId) + "_" + std::to_string(item->id), item->name);
        // Open when the player is in a later hotel, or in the same one at or past the unlock
        // level. For hotel 2 and unlock 5, level 4 of hotel 2 is locked, level 5 is open, and so
        // is level 1 of hotel 3.
        isUnlocked = current && (item->hotelId < current->chapter || (item->hotelId == current->chapter && current->id >= item->unlock));
        // A level needs both a price and a sprite: five prices with four sprites give a maximum of
        // 4.
        maxLevel = static_cast<int>(std::min(item->upgradePrices.size(), elementSprites.size()));
        if (auto* text = unlockText.get()) text->setText(loc.text("unlock_at_level", "Unlock at level") + " " + std::to_string(item->unlock));
    }
    const int level = Level();
    starsShown = maxLevel;
    levelsShown = isUnlocked ? std::min(level, maxLevel) : 0;
    if (auto* icon = elementIcon.get(); icon && !elementSprites.empty()) {
        // Levels count from 1 and sprites from 0, so level 3 shows index 2. The clamp holds level
        // 9 of four sprites at index 3, and a locked item shows its first sprite.
        const size_t index = isUnlocked ? static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(elementSprites.size()) - 1)) : 0;
        icon->setSprite(elementSprites[index]);
    }
    setActive(unlockPanel, isUnlocked);
    setActive(mask, !isUnlocked);
    if (auto* text = unlockText.get()) text->gameObject().setActive(!isUnlocked);
    if (auto* button = getComponent<engine::ui::Button>()) button->setInteractable(isUnlocked);
    int recommended = 0;
    if (auto* hotels = HotelDataController::Required("UpgradeElement"); hotels && current)
        recommended = hotels->GetItemRecommendLevel(id, current->chapter, current->id);
    setActive(recommmend, isUnlocked && level < recommended);
    // Comes after the badge is set, because the status line reads the badge's active state.
    updateStatus();
}

void UpgradeElement::updateStatus() {
    auto* text = statusText.get();
    if (!text) return;
    const auto* item = Item();
    if (!isUnlocked) {
        text->setText("locked, from level " + std::to_string(item ? item->unlock : 1));
        return;
    }
    // A station at level 2 of 4 with the badge shown and a delivery pending reads "station, level
    // 2/4, recommended, on its way".
    std::string line = std::string(KindName(idType)) + ", level " + std::to_string(Level()) + "/" + std::to_string(maxLevel);
    if (auto* badge = recommmend.get(); badge && badge->activeSelf()) line += ", recommended";
    // The flag covers moments when WaitTime has not been set yet.
    if (WaitTime > 0 || UpgradeDelivery::IsPending(id)) line += ", on its way";
    text->setText(line);
}

// A locked tile never shows the selection, even when asked to.
void UpgradeElement::Select(bool active) { setActive(selection, active && isUnlocked); }

void UpgradeElement::OnClick() {
    if (auto* p = panel()) p->OnClickElement(elementID);
    startRoutine(bounce());
}

engine::Routine UpgradeElement::bounce() {
    auto& scale = gameObject().transform().localScale;
    // Each stage sets the scale from originScale, not from the current scale, so quick repeated
    // taps cannot make the tile grow step by step. The waits use real time and go on while the
    // game is paused. The transform is fetched again after each wait.
    scale = originScale * kBounceHigh;
    co_await engine::waitRealtime(kBounceUp);
    gameObject().transform().localScale = originScale * kBounceLow;
    co_await engine::waitRealtime(kBounceDown);
    gameObject().transform().localScale = originScale;
    co_await engine::waitRealtime(kBounceBack);
}

// ---- deliveries

void UpgradeElement::Upgrade() {
    // Only starts the delivery. The level is not raised and no price is taken here, so the caller
    // must have dealt with payment.
    auto* data = DataController::Required("UpgradeElement");
    const auto* item = Item();
    if (!data || !data->HasGameData() || !item) return;
    const int level = Level();
    timeStamp = Utils::Now();
    auto& loc = engine::Localization::get();
    const std::string title = loc.text("noti_tittle_2");
    std::string body = loc.text("noti_des_2");
    Utils::ReplaceAll(body, "{0}", item->name);
    const double wait = UpgradeDelivery::WaitOf(*item, level);
    // The wait is a number of seconds as a double; it is converted to the clock's own ticks before
    // it is added to the local time at which the notification is due.
    const auto at = engine::Engine::current().wallClock().localNow() +
                    std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(wait));
    data->SetItemStamp(id, timeStamp);
    UpgradeDelivery::SetFlag(id, true);
    data->SaveData();
    if (auto* push = PushNotificationController::Required("UpgradeElement")) {
        // The old notification with this id is withdrawn first, so the new one replaces it.
        push->CancelNotification(kUpgradeNotification);
        push->SendNotification(title, body, at, kUpgradeNotification, false, kUpgradeNotification,
                               PushNotificationController::kNewsChannel, "icon_small", "icon_big");
    }
    // Two routines running at once could both deliver the same level.
    if (delivery_.running()) stopRoutine(delivery_);
    delivery_ = startRoutine(delivery());
    updateStatus();
}

// Waits for the delivery if there is one, then plays the effect, raises the linked items and
// redraws. The routine writes WaitTime, but ReduceTimeUpgrade, FinishNow and Handle shorten it
// from outside, so the loop tests the field anew on each frame.
engine::Routine UpgradeElement::delivery() {
    if (timeStamp < kNoStamp) co_return;
    const auto* item = Item();
    const int level = Level();
    // With three durations, levels 0 to 2 have a wait and level 3 does not. At the top the wait
    // and Deliver are skipped, and only the effect and the refresh follow.
    const bool top = !item || static_cast<size_t>(level) >= item->upgradeDuration.size();
    if (!top) {
        WaitTime = static_cast<float>(UpgradeDelivery::WaitLeft(id, Utils::Now()));
        setActive(truckIcon, WaitTime > 0);
        if (auto* icon = elementIcon.get()) icon->gameObject().setActive(WaitTime <= 0);
        while (WaitTime > 0) {
            co_await engine::nextFrame();
            // Unscaled time keeps the countdown going when the time scale is 0.
            const float counted = WaitTime - static_cast<float>(engine::Engine::current().clocks().unscaledDeltaTime);
            // The wall clock may run ahead of the frames (a wait skipped, the game in the background).
            WaitTime = std::min(counted, static_cast<float>(UpgradeDelivery::WaitLeft(id, Utils::Now())));
            if (!UpgradeDelivery::IsPending(id)) WaitTime = 0;  // delivered while the panel showed
        }
        setActive(truckIcon, false);
        if (auto* icon = elementIcon.get()) icon->gameObject().setActive(true);
        UpgradeDelivery::SetFlag(id, false);
        UpgradeDelivery::Deliver(id);
    }
    auto& engine = engine::Engine::current();
    auto& effect = engine.hasPrefab(upgradeEffectPrefab) ? engine.instantiate(upgradeEffectPrefab, &gameObject())
                                                          : gameObject().createChild(upgradeEffectPrefab);
    engine.destroy(effect, kEffectSeconds);
    SetAdditionalItemLevel();
    WaitTime = 0;
    // Cleared so that the finished delivery is not taken for a running one.
    timeStamp = 0;
    // Sent after the levels are written, so listeners that read the data get the new ones.
    if (auto* bus = MessageManager::TryInstance()) bus->SendMessage(Message(ZubMessageType::OnDataChange));
    InitiateElement();
    // Last, so that the panel refreshes from a tile that is already up to date.
    if (auto* p = panel()) p->RefreshIfSelected(elementID);
}

void UpgradeElement::SetAdditionalItemLevel() {
    auto* data = DataController::Required("UpgradeElement");
    auto* hotels = HotelDataController::Required("UpgradeElement");
    if (!data || !data->HasGameData() || !hotels) return;
    for (int linked : additionalIds) {
        const auto* item = hotels->GetItemDataById(linked);
        const auto* state = data->gameData().GetItem(linked);
        if (!item || !state || static_cast<size_t>(state->level) >= item->upgradeDuration.size()) return;
        data->SetItemLevel(linked, state->level + 1);
        // Linked items rise together with this one and have no countdown of their own here; a
        // stamp left behind would make takeStamp report a delivery again.
        data->SetItemStamp(linked, 0);
        data->SaveData();
    }
}

void UpgradeElement::ReduceTimeUpgrade() {
    auto* data = DataController::Required("UpgradeElement");
    if (!data || !data->HasGameData() || !UpgradeDelivery::IsPending(id)) return;
    auto* state = data->gameData().GetItem(id);
    // Moving the start back shortens the wait by the same amount. If the cut were 600 seconds, a
    // stamp of 10000 would become 9400, and 900 seconds left would become 300. The saved stamp,
    // timeStamp and WaitTime move together so that the tile and the saved data agree.
    data->SetItemStamp(id, state->timeStamp - kAdCutSeconds);
    timeStamp -= kAdCutSeconds;
    // Stops at 0 when less time is left than the cut takes off.
    WaitTime = std::max(0.0f, WaitTime - static_cast<float>(kAdCutSeconds));
    if (auto* ads = AdsController::Required("UpgradeElement")) ads->OnWatchAdsCompleted(adsName);
    data->SaveData();
}

void UpgradeElement::FinishNow() {
    auto* data = DataController::Required("UpgradeElement");
    const auto* item = Item();
    if (!data || !data->HasGameData() || !item || !UpgradeDelivery::IsPending(id)) return;
    // Due now on the wall clock, so the delivery stands even when the panel closes first.
    data->SetItemStamp(id, Utils::Now() - UpgradeDelivery::WaitOf(*item, Level()));
    data->SaveData();
    // Does not deliver by itself: the running delivery routine leaves its loop on the next frame
    // and does the rest.
    WaitTime = 0;
}

}  // namespace game
