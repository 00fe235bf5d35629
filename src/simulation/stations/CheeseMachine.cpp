/*
 * Exchanges an item in the clerk's hands for the product at the same index of a parallel list,
 * after a timed run. A selection queues clerk work with CanCharacterHoldItem as its condition;
 * Work then starts ProcessWork, which checks the hands again, runs the clock frame by frame and
 * makes the exchange. The check and the exchange are tied together by currentIndex, and
 * CompleteWork only shortens the run, leaving the exchange to the routine.
 */
#include "simulation/stations/CheeseMachine.h"

#include <algorithm>
#include <string>

#include "data/tables/HotelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/visuals/MecanimAnimationController.h"
#include "simulation/visuals/RoundClockController.h"

namespace game {

namespace {
constexpr double kFailSeconds = 1.0;
const std::initializer_list<ZubMessageType> kMessages = {
    ZubMessageType::OnGameStart, ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
    ZubMessageType::OnGameEnd, ZubMessageType::OnActivateEnergyBuff};
}  // namespace

void CheeseMachine::start() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void CheeseMachine::onDestroy() {
    DisconnectStation();
}

void CheeseMachine::InitMachine() {
    state = MachineStates::Standby;
    ResetForLevel(false);
}

void CheeseMachine::Handle(const Message& message) {
    // A locked machine reacts to no message, so neither its skin nor its shared state changes.
    if (!isMachineUnlocked) return;
    if (message.type == ZubMessageType::OnGameStart && animationController)
        animationController->SetMachineSkin(std::to_string(GetLevel()));
    if (message.type == ZubMessageType::OnGamePlay && animationController) animationController->Resume();
    if (message.type == ZubMessageType::OnGamePause && animationController) animationController->Pause();
    HandleShared(message);
}

// Besides answering, this stores in currentIndex which accepted item was found, and ProcessWork
// relies on that index. The id parameter is ignored. With accepted ids 10 and 20 and hands holding
// 20 then 10, the index is first 1 and ends as 0.
bool CheeseMachine::CanCharacterHoldItem(int) {
    if (!character) return false;
    bool found = false;
    for (Food* food : character->handItems) {
        if (!food) continue;
        auto it = std::find(conditionItemId.begin(), conditionItemId.end(), food->FoodId());
        if (it == conditionItemId.end()) continue;
        currentIndex = static_cast<int>(it - conditionItemId.begin());  // the later hand wins
        found = true;
    }
    return found;
}

void CheeseMachine::OnSelect() { OnSelectMachine(); }

void CheeseMachine::OnSelectMachine() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    QueueClerkWork(*this, &CheeseMachine::CanCharacterHoldItem, indexTag);
}

void CheeseMachine::ShowSmoke(bool shown) {
    if (smoke) smoke->setActive(shown);
}

void CheeseMachine::Work() { runWork = startRoutine(ProcessWork()); }

engine::Routine CheeseMachine::ProcessWork() {
    isWorkDone = false;
    // The hands may have changed since the work was queued, so the check is repeated. It also
    // refreshes currentIndex and ensures that character is not null for the calls below.
    if (!CanCharacterHoldItem(0)) {
        PlayFailFeedback(static_cast<int>(BubbleType::FULLHAND), 0);
        co_await engine::waitSeconds(kFailSeconds);
        Send(ZubMessageType::OnGetItemOrder);
        ShowSmoke(false);
        // The refused run reports its end just as a completed one does, with the message, the
        // smoke turned off and the done flag set.
        isWorkDone = true;
        co_return;
    }
    state = MachineStates::Working;
    timeRemain = workDuration;
    character->PlayAnimation(AssistantCharacter::WORK, false);
    // The held items stay hidden for the whole run; both branches that still have a clerk after
    // the loop show them again.
    character->HideItems();
    ShowSmoke(true);
    if (animationController) animationController->PlayAnimation("Work");
    co_await engine::nextFrame();
    while (WorkFrame() && state == MachineStates::Working) co_await engine::nextFrame();
    state = MachineStates::Completed;
    if (workClock) workClock->HideClock();
    if (animationController) animationController->PlayAnimation("Completed");
    const size_t index = static_cast<size_t>(currentIndex);
    // The two id lists may differ in length, so the index is tested against both. If it fits only
    // one of them, nothing is exchanged and the clerk keeps the input. The clerk is tested again
    // because frames have passed since the first check.
    if (character && index < conditionItemId.size() && index < itemId.size()) {
        character->ShowItems();
        character->RemoveItem(conditionItemId[index]);
        if (auto* factory = FoodFactory::TryInstance())
            if (Food* product = factory->SpawnFoodById(itemId[index], &gameObject())) character->TakeItem(*product);
    } else if (character) {
        character->ShowItems();
    }
    Send(ZubMessageType::OnGetItemOrder);
    ShowSmoke(false);
    isWorkDone = true;
}

void CheeseMachine::CompleteWork() {
    // The idle pose depends on time being left, so this test has to come before timeRemain is
    // cleared.
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    if (state == MachineStates::Working) timeRemain = 0;
}

}  // namespace game
