/*
 * Keeps the in-level display up to date by polling: update reads the game controller about once a
 * game second, writes the labels, and leaves the bar and clock values in public fields. Build
 * makes the widgets and ties them to the screen through weak references. OnShow starts the game
 * loop on a fresh entry but not on a return from pause; OnHide tells the two apart by isPause. The
 * clerk's take and remove signals just set a flag, which the next update turns into hand button
 * states. The two booster effects sweep the scene's guests, rooms and machines, and check the
 * stock without lowering it.
 */
#include "screens/level/PlayState.h"

#include <cmath>

#include "data/AudioController.h"
#include "data/DataController.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/bus/MessageManager.h"
#include "data/Utils.h"
#include "engine/Engine.h"
#include "engine/Fsm.h"
#include "engine/GameObject.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenMachines.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/boosts/BoostInGameScript.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/boosts/EnergyBuffController.h"
#include "simulation/GameController.h"
#include "simulation/clerk/HandItemSlot.h"
#include "simulation/stations/MachineBase.h"
#include "simulation/stations/RestRoom.h"

namespace game {

namespace {

// Compares first, so the polling in Refresh does not rewrite a label whose string has not changed.
// A label that has gone is skipped.
void setText(const engine::Weak<engine::ui::Text>& text, const std::string& value) {
    if (auto* t = text.get(); t && t->text() != value) t->setText(value);
}

// Without loaded game data the stock counts as 0: an effect asked for with requireAmount 0 is then
// refused, while one with -1 still runs.
int stockOf(BoostType type) {
    auto* data = DataController::Required("PlayState");
    return data && data->HasGameData() ? data->GetBoostQuantity(static_cast<int>(type)) : 0;
}

}  // namespace

// The parts are clamped separately: 1 minute and 5 seconds give "1:5", and 0 minutes with -3
// seconds give "0:0".
std::string PlayState::ClockText(float remain) {
    int minutes = Utils::GetMinutes(remain);
    int seconds = Utils::GetSeconds(remain);
    return std::to_string(minutes < 0 ? 0 : minutes) + ":" + std::to_string(seconds < 0 ? 0 : seconds);
}

// Children are made first and scripts added after them, so that PlayState can be handed finished
// widgets. The click listeners and effects hold weak references, so a press that comes after the
// screen or a booster has gone does nothing.
PlayState& PlayState::Build(engine::GameObject& state) {
    auto text = [&](const char* name) { return engine::Weak<engine::ui::Text>(state.createChild(name).addComponent<engine::ui::Text>()); };
    auto clock = text("TimeCountDown");
    auto guests = text("CustomerCountDown");
    auto progress = text("ObjectiveProgress");
    auto target = text("Objective");
    auto& pause = state.createChild("PauseButton");
    pause.addComponent<engine::ui::Button>();
    auto& hat = state.createChild("HatButton");
    hat.addComponent<engine::ui::Button>();
    auto& candy = state.createChild("CandyButton");
    candy.addComponent<engine::ui::Button>();
    // After the boosters, so the buttons that come and go with the hands number last.
    auto& hands = state.createChild("HandSlots");
    // Lives until Build returns, so the scripts added below wake after their fields, effects and
    // hand slots are set.
    engine::Engine::DeferAwake defer(engine::Engine::current());
    auto& hatScript = hat.addComponent<BoostInGameScript>(BoostType::Magic);
    auto& candyScript = candy.addComponent<BoostInGameScript>(BoostType::Candy);
    auto& self = state.addComponent<PlayState>();
    self.timeCountDown = clock;
    self.customerCountDown = guests;
    self.objectiveProgress = progress;
    self.objective = target;
    self.pauseBtn = pause;
    self.handSlots = hands;
    self.hatIcon = hatScript;
    self.candyIcon = candyScript;
    buildHandSlots(hands, self);
    engine::Weak<PlayState> weak(self);
    // The effect sees the stock before the button uses one.
    hatScript.effect = [weak] { if (auto* s = weak.get()) s->OnClickMagicBtn(0); };
    // Passing 0 asks for at least one candy in stock: a stock of 1 runs the effect, a stock of 0
    // does not.
    candyScript.effect = [weak] { if (auto* s = weak.get()) s->OnClickCandyBtn(0); };
    engine::Weak<BoostInGameScript> weakHat(hatScript), weakCandy(candyScript);
    hat.getComponent<engine::ui::Button>()->addClickListener([weakHat] { if (auto* b = weakHat.get()) b->OnClick(); });
    candy.getComponent<engine::ui::Button>()->addClickListener([weakCandy] { if (auto* b = weakCandy.get()) b->OnClick(); });
    pause.getComponent<engine::ui::Button>()->addClickListener([weak] { if (auto* s = weak.get()) s->OnClickPause(); });
    return self;
}

// Slots start with a hidden frame and a button that takes no presses, since no hand is known to
// hold anything yet. The link at the end may find no clerk; Refresh then tries again later.
void PlayState::buildHandSlots(engine::GameObject& hands, PlayState& self) {
    engine::Weak<PlayState> weak(self);
    for (int i = 0; i < kHandCount; ++i) {
        auto& slot = hands.createChild("HandSlot" + std::to_string(i));
        slot.addComponent<engine::ui::Image>(kHandSlotFrame).setVisible(false);
        auto& button = slot.addComponent<engine::ui::Button>();
        button.setInteractable(false);
        // The index is captured by value, because the loop variable is gone by the time of a
        // click.
        button.addClickListener([weak, i] { if (auto* s = weak.get()) s->OnClickHandSlot(i); });
        slot.addComponent<HandItemSlot>().itemIndex = i;
        self.handSlotObjects[static_cast<size_t>(i)] = slot;
    }
    self.LinkHandSlots();
}

// Can be called repeatedly. It looks the clerk up afresh, gives the result to both slots even when
// it is null, and rewires the signals when the clerk differs. The mark at the end has the buttons
// worked out again even if the clerk is the same.
void PlayState::LinkHandSlots() {
    auto* clerk = engine::Engine::current().findObjectOfType<AssistantCharacter>();
    for (const auto& o : handSlotObjects)
        if (auto* slot = o ? o->getComponent<HandItemSlot>() : nullptr) slot->SetAssistant(clerk);
    watchClerk(clerk);
    invalidateHandButtons();
}

// Returns early while the same clerk is watched. If that clerk has gone and none replaced it, both
// pointers are null and this also returns, leaving clerkWatched_ set so that refreshHandButtons
// still notices the loss and drops the connections.
void PlayState::watchClerk(AssistantCharacter* clerk) {
    if (clerkWatched_ && watchedClerk_.get() == clerk) return;
    // The old connections go before new ones are made; otherwise an earlier clerk's signals would
    // keep marking these buttons.
    takeWatch_.disconnect();
    removeWatch_.disconnect();
    watchedClerk_.reset(clerk);
    clerkWatched_ = clerk != nullptr;
    if (!clerk) return;
    engine::Weak<PlayState> self(this);
    auto invalidate = [self] { if (auto* s = self.get()) s->invalidateHandButtons(); };
    takeWatch_ = clerk->OnTakeFood.connect(invalidate);
    removeWatch_ = clerk->OnRemoveFood.connect(invalidate);
}

// The second test is for a clerk that disappears without either signal firing.
bool PlayState::handButtonsStale() const { return handsChanged_ || (clerkWatched_ && !watchedClerk_.get()); }

// One missing slot or unset assistant is enough for false, so as long as the scene has no clerk,
// Refresh repeats the search each time it runs.
bool PlayState::handsLinked() const {
    for (const auto& o : handSlotObjects) {
        auto* slot = o ? o->getComponent<HandItemSlot>() : nullptr;
        if (!slot || !slot->assistant) return false;
    }
    return true;
}

// Links again before the throw, so the slot acts on the clerk now in the scene, and refreshes at
// once rather than leaving the button stale until the next update.
void PlayState::OnClickHandSlot(int index) {
    if (index < 0 || index >= kHandCount) return;
    LinkHandSlots();
    auto* o = handSlotObjects[static_cast<size_t>(index)].get();
    if (auto* slot = o ? o->getComponent<HandItemSlot>() : nullptr) slot->OnClickThrowItem();
    refreshHandButtons();
}

// Uses the cached parts while the button, the slot script and the object they were found on all
// still hold. If the object has gone, the result and `slot` are both null. `slot` can also be null
// beside a valid button, so the caller has to test each.
engine::ui::Button* PlayState::handButton(size_t index, HandItemSlot*& slot) {
    auto& parts = handParts_[index];
    auto* o = handSlotObjects[index].get();
    auto* button = parts.button.get();
    slot = parts.slot.get();
    if (!button || !slot || parts.object.get() != o) {
        // Components are only ever added after those found: found ones stand while they live.
        parts.object = o;
        parts.button = button = o ? o->getComponent<engine::ui::Button>() : nullptr;
        parts.slot = slot = o ? o->getComponent<HandItemSlot>() : nullptr;
    }
    return button;
}

void PlayState::refreshHandButtons() {
    // Cleared before the pass, so a signal that arrives during it marks the buttons again instead
    // of being lost.
    handsChanged_ = false;
    if (clerkWatched_ && !watchedClerk_.get()) {
        // The clerk went: its buttons turn off once; a new clerk is linked by Refresh.
        clerkWatched_ = false;
        takeWatch_.disconnect();
        removeWatch_.disconnect();
    }
    for (size_t i = 0; i < kHandCount; ++i) {
        HandItemSlot* slot = nullptr;
        auto* button = handButton(i, slot);
        if (!button) continue;
        auto* clerk = slot ? slot->assistant.get() : nullptr;
        // Slot i stands for entry i of the clerk's handItems. With no slot script or no clerk the
        // button is turned off.
        button->setInteractable(clerk && clerk->handItems[i]);
    }
}

void PlayState::start() {
    if (!maskRecorded_) {
        maskRecorded_ = true;
        maskWidth = originMaskWidth;
    }
    // Puts the stamp a full second back so the next update refreshes without a wait: set at time
    // 10 it is 9, and an update at 10.02 sees 1.02, which passes the test for more than 1.
    timeStamp = engine::Time::time() - 1;
}

void PlayState::OnShow() {
    auto* levels = LevelDataController::Required("PlayState");
    currentLevel = levels ? levels->currentLevel : nullptr;
    if (auto* p = pauseBtn.get()) p->setActive(true);
    if (currentLevel) setText(objective, std::to_string(currentLevel->objective));
    progressFull = false;
    // Skipped on a return from pause: OnClickPause sets isPause, so OnHide left isPlaying on.
    // Starting the loop here again would restart a level in progress.
    if (!isPlaying) {
        if (auto* controller = GameController::TryInstance()) controller->StartGameLoop();
        isPlaying = true;
        bindEnergyBuff();
    }
    if (auto* b = hatIcon.get()) b->InitButton();
    if (auto* b = candyIcon.get()) b->InitButton();
    // Linking has to come before the refresh, which reads the clerk from the slots.
    LinkHandSlots();
    refreshHandButtons();
    if (auto* h = handSlots.get()) h->setActive(true);
    multiTouch = true;
    if (maskRecorded_) maskWidth = originMaskWidth;
    // Cleared on return, so that a later hide without a pause ends the play and the next show
    // starts a new loop.
    isPause = false;
    timeStamp = engine::Time::time() - 1;
    // Added on show and cleared in OnHide, so the message is handled just while this screen is up.
    if (auto* bus = MessageManager::TryInstance()) messages_.Add(*bus, ZubMessageType::OnCompleteTutorial, *this);
}

// Called only when OnShow starts a game loop, so the buff is reset once per level start and not
// after a pause.
void PlayState::bindEnergyBuff() {
    auto* buff = EnergyBuffController::TryInstance();
    if (!buff || buff->isDestroyed()) return;
    auto* levels = LevelDataController::Required("PlayState");
    // The limit itself does not qualify: 24 passed levels leave the buff unbound, 25 bind it. A
    // buff that is already bound skips the level test and goes straight to the reset.
    if (!buff->IsBound() && levels && levels->GetCurrentTotalPassedLevel() > kEnergyBuffLevels)
        buff->SetPlayState(&gameObject());
    if (buff->IsBound()) buff->ResetEnergyBuff();
}

void PlayState::OnHide() {
    messages_.Clear();
    multiTouch = false;
    // A pause keeps isPlaying set, which is how the next OnShow knows the level is still running.
    if (!isPause) isPlaying = false;
    if (auto* h = handSlots.get()) h->setActive(false);
}

void PlayState::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnCompleteTutorial)
        if (auto* p = pauseBtn.get()) p->setActive(true);
}

void PlayState::update() {
    // Checked on every update, ahead of the one-second gate, so a button follows its hand without
    // waiting for the next Refresh.
    if (handButtonsStale()) refreshHandButtons();
    if (engine::Time::time() - timeStamp <= 1) return;
    // Takes the present time rather than adding one second, so a long stall leads to one refresh
    // and not a run of them to catch up.
    timeStamp = engine::Time::time();
    Refresh();
}

// The link check comes before the early return, so a clerk is picked up even while there is no
// controller or level. Without either of those the labels and bar keep their last values.
void PlayState::Refresh() {
    if (!handsLinked()) LinkHandSlots();  // a clerk that came after the screen showed
    auto* controller = GameController::TryInstance();
    if (!controller || !currentLevel) return;
    float remain = static_cast<float>(controller->RemainTime());
    float total = static_cast<float>(controller->TotalTime());
    setText(timeCountDown, ClockText(remain));
    auto* factory = CustomerFactory::TryInstance();
    // Counts guests still to be spawned, not those in the room: 12 in total with 5 spawned shows
    // 7. Without a factory none count as spawned.
    setText(customerCountDown, std::to_string(controller->TotalCustomers() - (factory ? factory->totalSpawnedCustomer : 0)));
    // Feeds the label, the bar and the completion sound below. A gain of 15 against an objective
    // of 60 makes the mask 25 wide out of 100.
    int gain = controller->GetObjectiveGain();
    setText(objectiveProgress, std::to_string(gain));
    // A zero target shows the bar full rather than dividing by it.
    maskWidth = currentLevel->objective > 0 ? originMaskWidth * static_cast<float>(gain) / static_cast<float>(currentLevel->objective)
                                            : originMaskWidth;
    // With 45 of 180 left, spent is 0.75: the clock is three quarters full and its hand stands at
    // -270 degrees. A total of 0 counts as fully spent, which avoids the division.
    float spent = total > 0 ? 1 - remain / total : 1;
    clockFill = spent;
    clockHandAngle = -spent * 360;
    // progressFull keeps the sound from repeating at each refresh once the objective is met.
    // OnShow clears it, so the limit is once per showing.
    if (gain >= currentLevel->objective && !progressFull) {
        progressFull = true;
        if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(objtiveCompletedClip);
    }
}

void PlayState::OnClickPause() {
    // Set before the switch, because OnHide reads it to decide whether the level is still being
    // played.
    isPause = true;
    if (auto* machine = engine::Fsm::machineOf(gameObject())) machine->switchState(screens::PauseState);
}

// Falls back to a bare object when no prefab has the name, so the callers need not check for one.
// The prop starts at scale 0 and grows while it rises by 1.
void PlayState::spawnProp(const char* name, const engine::Vec3& at) {
    auto& engine = engine::Engine::current();
    auto& prop = engine.hasPrefab(name) ? engine.instantiate(name) : engine.createObject(name);
    prop.setPosition(at);
    prop.transform().localScale = {0, 0, 0};
    auto& tweens = engine::Tweens::get();
    tweens.scale(prop, {1, 1, 1}, 0.75)->setEase(engine::Ease::OutQuad);
    tweens.move(prop, at + engine::Vec3{0, 1, 0}, 0.75)->setEase(engine::Ease::OutQuad);
    // The removal delay is shorter than the 0.75 tweens. At 0.55 an OutQuad tween has covered
    // about 93 percent of its way, so the prop goes just before it settles.
    engine.destroy(prop, 0.55);
}

// Two sweeps: guests by their own timer, then rest room occupants by the timer their room keeps. A
// requireAmount of -1 lets the effect run even with a stock of 0.
void PlayState::OnClickCandyBtn(int requireAmount) {
    if (stockOf(BoostType::Candy) <= requireAmount) return;
    auto& engine = engine::Engine::current();
    for (auto* guest : engine.findObjectsOfType<CustomerController>()) {
        // Guests at 0.1 or below have next to nothing to reset, so they get neither a prop nor
        // isLike in this sweep.
        if (guest->timeEslapse <= 0.1f) continue;
        guest->PlayAnimation("Idle", false);
        spawnProp(kCandyProp, guest->gameObject().position() + engine::Vec3{0, 1.25f, -1});
        guest->timeEslapse = 0;
        guest->isLike = true;
    }
    for (auto* room : engine.findObjectsOfType<RestRoom>()) {
        auto* guest = room->currentCustomer.get();
        if (!guest) continue;
        guest->isLike = true;
        // Only the animation and the reset depend on the room's timer; an occupant at 0 still gets
        // isLike and the prop.
        if (room->timeWaitEslapse > 0) {
            guest->PlayAnimation("SitLoop", false);
            room->timeWaitEslapse = 0;
        }
        spawnProp(kCandyProp, guest->gameObject().position() + engine::Vec3{0, 1.25f, -1});
    }
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(useItemClip);
}

// Rest rooms go first and their ids are collected whatever their state, because the machine sweep
// below needs the full list to leave them out.
void PlayState::OnClickMagicBtn(int requireAmount) {
    if (stockOf(BoostType::Magic) <= requireAmount) return;
    auto& engine = engine::Engine::current();
    std::vector<int> roomIds;
    auto rooms = engine.findObjectsOfType<RestRoom>();
    for (auto* room : rooms) roomIds.push_back(room->id);
    for (auto* room : rooms) {
        if (room->state != RoomState::Dirt) continue;
        room->CompleteWork();
        spawnProp(kHatProp, room->gameObject().position() + engine::Vec3{0, 1, -1});
    }
    for (auto* machine : engine.findObjectsOfType<MachineBase>()) {
        // A machine that shares an id with a rest room is skipped. Without this, a room that is
        // not in the Dirt state could have its work completed here, past the state test above.
        if (std::find(roomIds.begin(), roomIds.end(), machine->id) != roomIds.end()) continue;
        if (!machine->isMachineUnlocked) continue;
        machine->CompleteWork();
        spawnProp(kHatProp, machine->gameObject().position() + engine::Vec3{0, 1, -1});
    }
    // Plays once per use, however many machines or rooms were completed, even if there were none.
    if (auto* audio = AudioController::TryInstance()) audio->PlaySfx(useItemClip);
}

}  // namespace game
