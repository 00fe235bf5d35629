/*
 * Swaps an ingredient in the clerk's hands for a product after a timed work. A tap queues the
 * clerk, Work starts ProcessWork, and that routine steps the timer frame by frame before
 * exchanging the items. CompleteWork does not deliver anything itself: it shortens the timer, and
 * the running routine does the exchange. The state field ties the two together, and isWorkDone is
 * false from the routine's start until either outcome is over.
 */
#include "simulation/stations/ToppingMachine.h"

#include <algorithm>

#include "data/tables/HotelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/visuals/RoundClockController.h"

namespace game {

namespace {
constexpr double kFailSeconds = 1.0;
constexpr float kFinishSoonSeconds = 0.1f;
const std::initializer_list<ZubMessageType> kMessages = {
    ZubMessageType::OnGameStart, ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
    ZubMessageType::OnGameEnd, ZubMessageType::OnActivateEnergyBuff};
}  // namespace

void ToppingMachine::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void ToppingMachine::onDisable() {
    DisconnectStation();
}

void ToppingMachine::InitMachine() {
    state = MachineStates::Standby;
    ResetForLevel(true);
}

void ToppingMachine::Handle(const Message& message) {
    // A locked machine ignores every message, including game start.
    if (isMachineUnlocked) HandleShared(message);
}

bool ToppingMachine::CanCharacterHoldItem(int) {
    if (!character) return false;
    // One matching item anywhere in the hands is enough; empty entries are skipped.
    return std::any_of(character->handItems.begin(), character->handItems.end(),
                       [this](Food* f) { return f && f->FoodId() == conditionItemId; });
}

void ToppingMachine::OnSelect() { OnSelectTopping(); }

void ToppingMachine::OnSelectTopping() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    QueueClerkWork(*this, &ToppingMachine::CanCharacterHoldItem, indexTag);
}

void ToppingMachine::Work() { runWork = startRoutine(ProcessWork()); }

engine::Routine ToppingMachine::ProcessWork() {
    isWorkDone = false;
    // The hands are checked when the work starts, as the ingredient may have gone since the tap.
    // Passing this check also proves that character is set for the lines below.
    if (!CanCharacterHoldItem(0)) {
        // The bubble shows the ingredient that is needed, not the product.
        PlayFailFeedback(static_cast<int>(BubbleType::MISSING), conditionItemId);
        co_await engine::waitSeconds(kFailSeconds);
        Send(ZubMessageType::OnGetItemOrder);
        isWorkDone = true;
        co_return;
    }
    state = MachineStates::Working;
    timeRemain = workDuration;
    character->PlayAnimation(AssistantCharacter::WORK, false);
    character->HideItems();
    // The loop runs one WorkFrame per frame and stops when that returns false or when something
    // else moves the state away from Working.
    co_await engine::nextFrame();
    while (WorkFrame() && state == MachineStates::Working) co_await engine::nextFrame();
    state = MachineStates::Completed;
    if (workClock) workClock->HideClock();
    // Frames have passed since the first check, so character is tested again.
    if (character) {
        character->ShowItems();
        // The ingredient leaves the hands before the product is taken, so the product can use the
        // room it frees.
        character->RemoveItem(conditionItemId);
        if (auto* factory = FoodFactory::TryInstance())
            if (Food* product = factory->SpawnFoodById(itemId, &gameObject())) character->TakeItem(*product);
    }
    Send(ZubMessageType::OnGetItemOrder);
    isWorkDone = true;
}

void ToppingMachine::CompleteWork() {
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    // With 3 seconds left the timer drops to 0.1, and ProcessWork then finishes along its normal
    // path. In other states there is no running work to hurry.
    if (state == MachineStates::Working) timeRemain = kFinishSoonSeconds;
}

}  // namespace game
