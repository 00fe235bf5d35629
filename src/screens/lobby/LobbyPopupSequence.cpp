/*
 * Runs the numbered popup steps of a lobby entry, from gift boxes to timed events. RunStep looks a
 * step up in a table and contains its exceptions, so one failing step does not stop the others.
 * Steps that need a full screen put a placeholder object in the popup queue, and the screen opens
 * when that placeholder starts. The order matters: the second step moves the current level on
 * after a win, and later steps judge unlocks, ratings and hotel changes by that new level. The
 * live features are reached through the lobby's hooks, and an empty hook skips its part.
 */
#include "screens/lobby/LobbyPopupSequence.h"

#include <algorithm>
#include <stdexcept>

#include "data/tables/BoostDataController.h"
#include "data/DataController.h"
#include "data/tables/GiftBoxData.h"
#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/UpgradeDelivery.h"
#include "data/Utils.h"
#include "data/VipGate.h"
#include "data/tables/VipMemberData.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/storage/Localization.h"
#include "engine/Log.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/EventsController.h"
#include "live/OfferWindow.h"
#include "platform/firebase/Analytics.h"
#include "screens/lobby/LobbyEffect.h"
#include "screens/lobby/LobbyState.h"
#include "screens/lobby/NewHotelState.h"
#include "screens/lobby/PanelFullGiftBox.h"
#include "screens/lobby/PopupHolder.h"
#include "screens/lobby/QueuePopup.h"
#include "screens/ScreenMachines.h"
#include "screens/lobby/UnlockFeaturePanel.h"
#include "screens/upgrade/UpgradeCompletePanel.h"

namespace game {

namespace {

constexpr const char* kLogPrefix = "LobbyState: ";
constexpr int kSuggestInitStamp = 2;
constexpr int kTutorialHotel = 1, kTutorialLevel = 10;
// These are compared with the current level, which has already moved past the won one: level 11 in
// hotel 1, level 4 in later hotels.
constexpr int kRateHotel = 1, kRateLevel = 11, kRateLevelLater = 4;
constexpr int kEventUnit = 5;
constexpr int kFirstNoticeLevel = 1, kLastNoticeLevel = 9;
constexpr int kItemNoticeAfter = 1;

// Gives null when no screen machines exist; queued callbacks then destroy their placeholder
// instead of opening a screen.
engine::Fsm* subMachine() {
    auto* m = engine::Engine::current().findObjectOfType<ScreenMachines>();
    return m ? &m->Sub() : nullptr;
}

// The id of the level that completes a hotel. A hotel without data gives -1, which keeps it from
// matching a won level's id.
int requirementOf(int hotel) {
    auto* hotels = HotelDataController::Required("LobbyPopupSequence");
    const auto* data = hotels ? hotels->GetHotelDataById(hotel) : nullptr;
    return data ? data->requirement : -1;
}

}  // namespace

LobbyState& LobbyPopupSequence::lobby() {
    auto* state = getComponent<LobbyState>();
    // Thrown inside a step, this ends in RunStep's handler, which logs it and skips the step.
    if (!state) throw std::logic_error("the popup sequence is not on the lobby");
    return *state;
}

// The entry at index i must be step i + 1, because RunStep indexes the table by number. A new step
// needs its enum value, its row here and the matching kSteps.
constexpr LobbyPopupSequence::StepEntry LobbyPopupSequence::kStepTable[kSteps] = {
    {Step::GiftBox, &LobbyPopupSequence::giftBox},
    {Step::WonLevel, &LobbyPopupSequence::wonLevel},
    {Step::NewHotel, &LobbyPopupSequence::newHotel},
    {Step::ChangeHotel, &LobbyPopupSequence::changeHotel},
    {Step::Subscription, &LobbyPopupSequence::subscription},
    {Step::BoosterUnlock, &LobbyPopupSequence::boosterUnlock},
    {Step::ItemUnlock, &LobbyPopupSequence::itemUnlock},
    {Step::DailyReward, &LobbyPopupSequence::dailyReward},
    {Step::FinishedUpgrades, &LobbyPopupSequence::finishedUpgrades},
    {Step::Rating, &LobbyPopupSequence::rating},
    {Step::Offers, &LobbyPopupSequence::offers},
    {Step::VipSale, &LobbyPopupSequence::vipSale},
    {Step::Events, &LobbyPopupSequence::events},
};

constexpr bool LobbyPopupSequence::TableInOrder() {
    for (int i = 0; i < kSteps; ++i)
        if (static_cast<int>(kStepTable[i].step) != i + 1) return false;
    return true;
}

// Runs one step by its number, counted from 1; numbers outside the table are ignored. A step that
// throws is logged and abandoned where it stopped, so whatever it changed before the throw stays
// changed.
void LobbyPopupSequence::RunStep(int step) {
    static_assert(TableInOrder(), "the popup steps run in the order they are numbered");
    if (step < 1 || step > kSteps) return;
    const auto& entry = kStepTable[step - 1];
    try {
        (this->*entry.run)();
    } catch (const std::exception& e) {
        engine::logError(std::string(kLogPrefix) + "popup step " + std::to_string(step) + " skipped: " + e.what());
    }
}

// Creates the placeholder that waits in the popup queue and stores what to open once it starts.
// The callback receives the placeholder and becomes responsible for it: it either passes it to the
// screen, which destroys it on closing, or destroys it at once when nothing can open.
engine::GameObject& LobbyPopupSequence::QueueScreen(std::function<void(engine::GameObject& holder)> open) {
    auto& engine = engine::Engine::current();
    auto& holder = engine.hasPrefab(kHolderPrefab) ? engine.instantiate(kHolderPrefab) : engine.createObject(kHolderPrefab);
    auto* start = holder.getComponent<PopupHolder>();
    if (!start) start = &holder.addComponent<PopupHolder>();
    engine::Weak<engine::GameObject> weak(holder);
    start->onStart = [weak, open = std::move(open)] {
        if (auto* o = weak.get()) open(*o);
    };
    // Added after onStart is set, so the callback is in place before the queue can start the
    // placeholder.
    if (!holder.getComponent<QueuePopup>()) holder.addComponent<QueuePopup>();
    return holder;
}

bool LobbyPopupSequence::afterWin() {
    auto* levels = LevelDataController::Required("LobbyPopupSequence");
    // True when the lobby was entered from a win that paid coins. It reads the lobby's own
    // LatestPassLevel, which the second step leaves set when it clears the controller's
    // latestPassLevel.
    return levels && levels->totalCoinGain > 0 && lobby().LatestPassLevel;
}

// GiftBox (1): the first box of the hotel whose level is reached and not yet claimed.
void LobbyPopupSequence::giftBox() {
    auto* levels = LevelDataController::Required("LobbyPopupSequence");
    auto* gifts = GiftBoxData::TryInstance();
    if (!levels || !gifts || !levels->currentLevel) return;
    if (!gifts->giftBoxDatas) throw std::runtime_error("no gift-box table");
    int hotel = LobbyState::WorldIndex();
    // With level 1 of hotel 3 as the current level, the boxes of hotel 2 are checked; in hotel 1
    // there is no earlier hotel to go back to.
    if (levels->currentLevel->id == 1 && hotel > 1) --hotel;  // the gift of the hotel just left
    const auto* boxes = gifts->giftBoxDatas->Hotel(hotel);
    if (!boxes) return;
    const int done = levels->GetLatestLevelDoneByHotel(hotel);
    for (size_t i = 0; i < boxes->arrGiftBoxModel.size(); ++i) {
        const auto box = boxes->arrGiftBoxModel[i];
        // The match is exact: a box for level 10 is offered while the latest finished level is 10,
        // and no longer at 11.
        if (box.levelBonus != done || gifts->isClaim(hotel, box.levelBonus)) continue;
        const auto index = static_cast<int>(i);
        // Captured by value, since the callback runs after this method has returned and its locals
        // are gone.
        QueueScreen([hotel, box, index](engine::GameObject& holder) {
            auto* sub = subMachine();
            auto* table = GiftBoxData::TryInstance();
            const auto* list = table && table->giftBoxDatas ? table->giftBoxDatas->Hotel(hotel) : nullptr;
            // Everything is looked up again because the popup may have waited in the queue, and
            // the box could have been claimed meanwhile. Destroying the placeholder keeps it from
            // staying behind with no screen to close it.
            if (!sub || !list || table->isClaim(hotel, box.levelBonus)) {
                engine::Engine::current().destroy(holder);
                return;
            }
            auto* panel = ScreenMachines::State(*sub, screens::FullGiftBoxState).getComponent<PanelFullGiftBox>();
            if (!panel) {
                engine::Engine::current().destroy(holder);
                return;
            }
            sub->switchState(screens::FullGiftBoxState);
            panel->popupHolder = holder;
            panel->SetPanel(box, index, *list);  // records the grant before the box is marked
            table->SetHaveClaim(hotel, box.levelBonus);
        });
        // One box is queued per run, even if another entry matches.
        return;
    }
}

// WonLevel (2): the won level moves the current level on, pays back its heart and bumps the label.
void LobbyPopupSequence::wonLevel() {
    auto& state = lobby();
    const auto won = state.LatestPassLevel;
    if (!won) {
        // Without a win there is no level to advance, so the inactivity check is the whole step.
        state.CheckForInactive(kSuggestInitStamp);
        return;
    }
    // A zero hotel or level number marks an empty record, which must not move progress or refund a
    // heart.
    if (won->chapter == 0 || won->id == 0) return;
    auto& levels = LevelDataController::Instance();
    auto& data = DataController::Instance();
    // The second argument tells whether the won level completed its hotel. When no next level is
    // found, the current one is kept.
    if (auto next = levels.GetNextIncompletedLevel(won->chapter, won->id == requirementOf(won->chapter)))
        levels.currentLevel = next;
    if (won->chapter == kTutorialHotel && won->id == kTutorialLevel) platform::Analytics::get().logEvent("tutorial_complete");
    state.UpdateReputationNotiButton(true);
    state.UpdateReputationButton(true);
    // The label first shows the won level, so that the bump further down can change it to the next
    // one in view of the player.
    if (auto* label = state.levelText.get())
        label->setText(engine::Localization::get().text("level", "Level") + " " + std::to_string(won->id));
    auto& record = data.gameData();
    // Capped at the maximum, so a win with full hearts adds nothing.
    record.heart = std::min(record.heart + 1, DataController::MAX_ENERGY);
    if (auto* bus = MessageManager::TryInstance())
        bus->SendMessageWithDelay(Message(ZubMessageType::OnDataChange), kRefundMessageDelay);

    const int eventId = LobbyState::kEventBase + LobbyState::WorldIndex();
    auto* events = EventsController::Required("LobbyPopupSequence");
    const auto* progress = events ? events->GetEventProgressById(eventId) : nullptr;
    bool prop = false;
    // With a progress record, the like prop flies while the event is unfinished, has time left and
    // is within its last milestone; 4 milestones would allow a progress of up to 20. Without a
    // record, it flies when 1 to 9 levels remain until the event unlocks.
    if (progress)
        prop = progress->progress <= state.reputation.maxMileStone * kEventUnit && events->HasTime(eventId) && !progress->isDone;
    else if (state.reputation.levelUntilUnlockEvent) {
        const int left = state.reputation.levelUntilUnlockEvent();
        prop = left >= kFirstNoticeLevel && left <= kLastNoticeLevel;
    }
    auto* effect = getComponent<LobbyEffect>();
    if (prop && effect && state.playBtn.get() && state.leftSideBtns.get())
        effect->SpawnLikeEffect(state.playBtn.get()->gameObject(), *state.leftSideBtns.get());
    // The buttons were updated with true above; this later pass updates them with false, once the
    // prop has had time to fly.
    tasks_.push_back(refreshEventButtons());

    // Must come after currentLevel was advanced, because IncreaseLevel reads it at once. If the
    // next level lies in another hotel, the label keeps the won level.
    if (levels.currentLevel && levels.currentLevel->chapter == LobbyState::WorldIndex() && effect)
        if (auto* label = state.levelText.get()) effect->IncreaseLevel(*label);
    state.CheckForInactive(kSuggestInitStamp);
    // Cleared before the save and after the last use of the win here, so the refund and the
    // advance are not tied to this win any longer. Later steps still see it through the lobby's
    // LatestPassLevel.
    levels.latestPassLevel = nullptr;
    data.SaveData();
}

engine::Task<void> LobbyPopupSequence::refreshEventButtons() {
    // The lobby can be destroyed during the wait, so members are reached through the weak
    // reference afterwards.
    engine::Weak<LobbyPopupSequence> self(this);
    co_await engine::delay(kEventRefreshMs);
    auto* sequence = self.get();
    if (!sequence) co_return;
    if (auto* state = sequence->getComponent<LobbyState>()) {
        state->UpdateReputationButton(false);
        state->UpdateReputationNotiButton(false);
    }
}

// NewHotel (3): the hotel's last required level was won: the next hotel opens, or more are coming.
void LobbyPopupSequence::newHotel() {
    if (!afterWin()) return;
    const int world = LobbyState::WorldIndex();
    if (lobby().LatestPassLevel->id != requirementOf(world)) return;
    auto* levels = LevelDataController::Required("LobbyPopupSequence");
    const auto last = levels ? levels->GetMaxLevelData() : nullptr;
    // If the highest level of the game belongs to this hotel, no hotel follows and the coming-soon
    // screen is queued instead.
    const bool lastHotel = last && last->chapter == world;
    QueueScreen([lastHotel](engine::GameObject& holder) {
        auto* sub = subMachine();
        const char* name = lastHotel ? screens::ComingSoonState : screens::NewHotelState;
        if (!sub || !ScreenMachines::HasScreen(*sub, name)) {
            engine::Engine::current().destroy(holder);
            return;
        }
        auto& state = ScreenMachines::State(*sub, name);
        // The placeholder is handed over before the switch, so the screen already has it when its
        // state is entered. Both components are tried because the name decides which of them the
        // state carries.
        if (auto* soon = state.getComponent<ComingSoonState>()) soon->popupHolder = holder;
        if (auto* next = state.getComponent<NewHotelState>()) next->popupHolder = holder;
        sub->switchState(name);
    });
}

// ChangeHotel (4): the won level finished its hotel: move to the current level's hotel.
void LobbyPopupSequence::changeHotel() {
    const auto won = lobby().LatestPassLevel;
    // Unlike the steps that use afterWin, this one does not ask for gained coins; finishing the
    // hotel is enough.
    if (!won || won->chapter <= 0 || won->id != requirementOf(won->chapter)) return;
    auto& engine = engine::Engine::current();
    auto& mover = engine.hasPrefab(AutoChangeWorld::kPrefab) ? engine.instantiate(AutoChangeWorld::kPrefab)
                                                             : engine.createObject(AutoChangeWorld::kPrefab);
    // The component does the move from its own start, using the current level that the second step
    // has set.
    if (!mover.getComponent<AutoChangeWorld>()) mover.addComponent<AutoChangeWorld>();
}

// Subscription (5): the last hotel is finished and the player has not signed up.
void LobbyPopupSequence::subscription() {
    auto& hooks = lobby().popupHooks;
    if (!afterWin() || !hooks.openSubscribe) return;
    auto* levels = LevelDataController::Required("LobbyPopupSequence");
    auto* data = DataController::Required("LobbyPopupSequence");
    const auto last = levels ? levels->GetMaxLevelData() : nullptr;
    // The current level must still be in the last hotel, which is the case when no further hotel
    // could be opened.
    if (!last || !data || !data->HasGameData() || !levels->currentLevel || levels->currentLevel->chapter != last->chapter)
        return;
    if (data->gameData().hasSubscribe) return;
    if (levels->GetLatestLevelDoneByHotel(last->chapter) != requirementOf(last->chapter)) return;
    // The hook is copied into the callback, so the queued popup does not depend on the hooks
    // object still being there.
    auto open = hooks.openSubscribe;
    QueueScreen([open](engine::GameObject& holder) { open(holder); });
}

// BoosterUnlock (6): the first booster that opens at the current level.
void LobbyPopupSequence::boosterUnlock() {
    auto& state = lobby();
    auto* levels = LevelDataController::Required("LobbyPopupSequence");
    auto* boosts = BoostDataController::TryInstance();
    if (!state.LatestPassLevel || !levels || !levels->currentLevel || !boosts) return;
    const auto& level = *levels->currentLevel;
    for (const auto& boost : boosts->Boosts()) {
        const auto at = boost.UnlockLevel();
        // An unlock text that cannot be read ends the whole step through RunStep's handler, and
        // boosters later in the list are not looked at.
        if (!at) throw std::runtime_error("booster " + std::to_string(boost.id) + " has the unlock \"" + boost.unlock + "\"");
        if (at->first != level.chapter || at->second != level.id) continue;
        auto* play = state.playBtn.get();
        // Without a play button the panel gets null as its target object.
        UnlockFeaturePanel::Spawn(boost.id, play ? &play->gameObject() : nullptr);
        return;
    }
}

// ItemUnlock (7): the station items that open at the current level.
void LobbyPopupSequence::itemUnlock() {
    auto& state = lobby();
    auto* levels = LevelDataController::Required("LobbyPopupSequence");
    auto* hotels = HotelDataController::Required("LobbyPopupSequence");
    if (!state.LatestPassLevel || !levels || !hotels || !levels->currentLevel) return;
    // Nothing is announced until two levels have been passed in total.
    if (levels->GetCurrentTotalPassedLevel() <= kItemNoticeAfter) return;
    const auto& level = *levels->currentLevel;
    // Matching items are gathered first and shown together in one panel, whereas the booster step
    // stops at its first match.
    std::vector<int> ids;
    for (const auto* item : hotels->GetAllItem())
        if (item && item->hotelId == level.chapter && item->unlock == level.id && UnlockFeaturePanel::Upgradable(item->id))
            ids.push_back(item->id);
    if (!ids.empty()) UnlockFeaturePanel::Spawn(ids, state.upgradeBtn.get());
}

// DailyReward (8): the daily login reward.
void LobbyPopupSequence::dailyReward() {
    auto& hooks = lobby().popupHooks;
    // Both hooks are tested before the question is asked, so it is asked only when the panel could
    // be opened.
    if (hooks.shouldOpenDailyReward && hooks.spawnDailyReward && hooks.shouldOpenDailyReward()) hooks.spawnDailyReward();
}

// FinishedUpgrades (9): the upgrades delivered since the last report.
void LobbyPopupSequence::finishedUpgrades() {
    auto finished = UpgradeDelivery::FinishedUnreported(Utils::Now());
    if (!finished.empty()) UpgradeCompletePanel::Spawn(finished);
}

// Rating (10): the rate panel after the wins that land on its levels, until the player has rated.
void LobbyPopupSequence::rating() {
    auto& hooks = lobby().popupHooks;
    // A stored 1 under the rate key means the player has rated; a missing key reads as 0 and
    // leaves the panel allowed.
    if (!afterWin() || !hooks.spawnRatePanel || engine::Prefs::get().getInt(kRateKey, 0) == 1) return;
    auto* levels = LevelDataController::Required("LobbyPopupSequence");
    const auto* level = levels && levels->currentLevel ? levels->currentLevel.get() : nullptr;
    if (!level) return;
    if ((level->chapter == kRateHotel && level->id == kRateLevel) || (level->chapter > kRateHotel && level->id == kRateLevelLater))
        hooks.spawnRatePanel();
}

// Offers (11): one timed offer: flash, else weekend, else the progress offers.
void LobbyPopupSequence::offers() {
    auto& hooks = lobby().popupHooks;
    // The first unlocked offer decides the branch. If its spawn hook is empty, nothing opens and
    // the later offers are not tried.
    if (hooks.flashUnlocked && hooks.flashUnlocked()) {
        if (hooks.flashSilentSpawn) hooks.flashSilentSpawn();
    } else if (hooks.weekendUnlocked && hooks.weekendUnlocked()) {
        if (hooks.weekendSilentSpawn) hooks.weekendSilentSpawn();
    } else if (hooks.progressSilentSpawn) {
        hooks.progressSilentSpawn();
    }
}

// VipSale (12): the VIP sale, at most once in six hours while the sale window runs.
void LobbyPopupSequence::vipSale() {
    auto* window = VipMemberData::TryInstance();
    const bool sale = window && window->CheckSaleOff();  // may open a new window, so always asked
    auto& hooks = lobby().popupHooks;
    if (!sale || !hooks.openVipSale) return;
    auto& prefs = engine::Prefs::get();
    // Converted to float like the stored stamp, so both sides of the comparison are rounded in the
    // same way.
    const float now = static_cast<float>(Utils::Now());
    // The gap must be strictly exceeded. A player without a stamp reads 0, which puts the last
    // showing far in the past.
    if (!(now - OfferWindow::ReadStamp(kVipStampKey, 0) > static_cast<float>(kVipSaleGap))) return;
    if (!VipOfferOpen()) return;
    // Written after all the checks, so a refused attempt does not use up the waiting time. It
    // counts from the moment the popup is queued, not from when it is seen.
    prefs.setFloat(kVipStampKey, now);
    auto open = hooks.openVipSale;
    QueueScreen([open](engine::GameObject& holder) { open(holder); });
}

// Events (13): the timed events start and show their notices.
void LobbyPopupSequence::events() {
    auto& hooks = lobby().popupHooks;
    if (hooks.initEvents) hooks.initEvents();
    // The notices are delayed so that initEvents, called just above, goes first.
    if (hooks.silentSpawnEvents) tasks_.push_back(spawnEvents());
}

engine::Task<void> LobbyPopupSequence::spawnEvents() {
    engine::Weak<LobbyPopupSequence> self(this);
    co_await engine::delay(kEventSpawnMs);
    auto* sequence = self.get();
    if (!sequence) co_return;
    // The hook is tested again because it may have been emptied during the wait.
    if (auto* state = sequence->getComponent<LobbyState>(); state && state->popupHooks.silentSpawnEvents)
        state->popupHooks.silentSpawnEvents();
}

}  // namespace game
