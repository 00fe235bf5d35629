/*
 * Turns raw food on the slots into dishes, one queued request per timed run. A slot calls Refill,
 * which stores the dish id and gives the clerk the walk and the work; Work then starts
 * ProcessWork, which takes the oldest request and has the matching slots replace their food. The
 * request queue is the link between the two, so its order must follow the order of the clerk's
 * work commands.
 */
#include "simulation/stations/Kitchen.h"

#include "data/tables/HotelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/Command.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/stations/KitchenSlot.h"

namespace game {

namespace {
const std::initializer_list<ZubMessageType> kMessages = {ZubMessageType::OnGameStart, ZubMessageType::OnGameEnd,
                                                         ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
                                                         ZubMessageType::OnActivateEnergyBuff};
}  // namespace

void Kitchen::onEnable() {
    ConnectStation(*this, kMessages);
}

void Kitchen::onDisable() {
    DisconnectStation();
}

void Kitchen::ShowSmoke(bool shown) {
    if (smoke) smoke->setActive(shown);
}

void Kitchen::InitMachine() {
    state = MachineStates::Standby;
    isWorkDone = true;
    ApplyUnlock();
    if (indexTag) indexTag->HideTag();
    timeRemain = 0;
    // The clock in use is hidden before the pointer goes back to the normal one; the other way
    // round, a different clock could stay on screen.
    if (workClock) workClock->HideClock();
    workClock = workClockNormal;
    // A locked kitchen is still reset above, but gets no work time.
    if (!isMachineUnlocked) return;
    LoadWorkTime(GetMachineData(), GetLevel());
}

void Kitchen::Handle(const Message& message) {
    if (!isMachineUnlocked) return;
    if (HandleShared(message)) {
        // Requests left over from an earlier level would otherwise be cooked first in the new one.
        if (message.type == ZubMessageType::OnGameStart) toppingRequests.clear();
        return;
    }
    if (message.type == ZubMessageType::OnGameEnd) {
        stopAllRoutines();
        // Stopping the routines cuts ProcessWork off before its last lines, so the done flag,
        // smoke and clock are put right here.
        isWorkDone = true;
        ShowSmoke(false);
        if (workClock) workClock->HideClock();
    }
}

int Kitchen::ItemId() const { return toppingRequests.empty() ? 0 : toppingRequests.front(); }

// The request is stored even without a clerk. With one, the batch holds a move for each live slot
// that makes this dish, then a single work command; two matching slots give three commands.
void Kitchen::Refill(int dishId) {
    toppingRequests.push_back(dishId);
    if (!character) return;
    std::vector<std::unique_ptr<Command>> batch;
    for (KitchenSlot* slot : kitchenSlots)
        if (slot && !slot->isDestroyed() && slot->itemId == dishId) {
            engine::GameObject* spot = slot->GetTarget();
            batch.push_back(std::make_unique<MoveCommand>(spot ? spot->position() : slot->gameObject().position(),
                                                          static_cast<CommandIndexTag*>(nullptr)));
        }
    batch.push_back(std::make_unique<WorkCommand>(*this, character));
    // The cooking must run: the clerk's ring grows rather than drop it.
    character->EnsureRoomFor(static_cast<int>(batch.size()));
    character->TryAddCommands(std::move(batch));
}

void Kitchen::Work() {
    ShowSmoke(true);
    RestartCoroutine(runWork, ProcessWork());
}

engine::Routine Kitchen::ProcessWork() {
    isWorkDone = false;
    state = MachineStates::Working;
    timeRemain = workDuration;
    if (character) character->PlayAnimation(AssistantCharacter::WORK, false);
    // The time is tested before the first wait, so a work duration of 0 finishes without passing a
    // frame.
    while (timeRemain > 0 && state == MachineStates::Working) {
        co_await engine::nextFrame();
        WorkFrame();
    }
    state = MachineStates::Completed;
    if (workClock) workClock->HideClock();
    if (!toppingRequests.empty()) {
        const int dish = toppingRequests.front();
        toppingRequests.pop_front();
        // A slot that holds nothing is skipped, so a dish appears only where food is lying.
        for (KitchenSlot* slot : kitchenSlots)
            if (slot && !slot->isDestroyed() && slot->itemId == dish && slot->CurrentFoodId() != 0) slot->ReplaceFood();
    }
    isWorkDone = true;
    ShowSmoke(false);
}

void Kitchen::CompleteWork() {
    // Leaves a short remainder instead of 0, and ProcessWork still ends the run and serves the
    // request itself.
    if (timeRemain > 0) timeRemain = 0.1f;
}

}  // namespace game
