/*
 * Makes one item per timed run, needing no input from the clerk but a free hand. A selection
 * queues clerk work; Work shows the smoke and starts ProcessWork, which checks the hand, counts
 * the time down frame by frame and hands over the item. The state field links the routine with
 * CompleteWork, which ends a run early by clearing the time and leaves the handover to the
 * routine.
 */
#include "simulation/stations/KebabMachine.h"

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
    ZubMessageType::OnGameEnd, ZubMessageType::OnActivateEnergyBuff, ZubMessageType::OnDataChange};
}  // namespace

void KebabMachine::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void KebabMachine::start() { ApplySkin(); }

void KebabMachine::onDestroy() {
    DisconnectStation();
}

// Skins are named after the machine's level, so level 2 selects the skin "2".
void KebabMachine::ApplySkin() {
    if (animationController) animationController->SetMachineSkin(std::to_string(GetLevel()));
}

void KebabMachine::InitMachine() {
    state = MachineStates::Standby;
    ResetForLevel(true);
}

void KebabMachine::Handle(const Message& message) {
    if (!isMachineUnlocked) return;
    switch (message.type) {
        case ZubMessageType::OnGameStart:
        // A data change can bring a new level, so the skin is chosen again just as at game start.
        case ZubMessageType::OnDataChange:
            ApplySkin();
            break;
        case ZubMessageType::OnGameEnd:
            if (animationController) animationController->PlayAnimation("Idle");
            break;
        case ZubMessageType::OnGamePlay:
            if (animationController) animationController->Resume();
            break;
        case ZubMessageType::OnGamePause:
            if (animationController) animationController->Pause();
            break;
        default:
            break;
    }
    // Runs after the switch for every message type, including those handled above, so a case must
    // end with break and not return.
    HandleShared(message);
}

bool KebabMachine::CanCharacterHoldItem(int) { return character && character->CanHoldItem(); }

void KebabMachine::OnSelect() { OnSelectKebab(); }

void KebabMachine::OnSelectKebab() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    QueueClerkWork(*this, &KebabMachine::CanCharacterHoldItem, indexTag);
}

void KebabMachine::ShowSmoke(bool shown) {
    if (smoke) smoke->setActive(shown);
}

void KebabMachine::Work() {
    // The smoke starts before the hands are checked, so the refused path in ProcessWork has to
    // turn it off as well.
    ShowSmoke(true);
    runWork = startRoutine(ProcessWork());
}

engine::Routine KebabMachine::ProcessWork() {
    isWorkDone = false;
    // A hand that was free when the work was queued may be full by now. The check also covers a
    // null character, which the calls below rely on.
    if (!CanCharacterHoldItem(0)) {
        PlayFailFeedback(static_cast<int>(BubbleType::FULLHAND), 0);
        co_await engine::waitSeconds(kFailSeconds);
        ShowSmoke(false);
        isWorkDone = true;
        co_return;
    }
    state = MachineStates::Working;
    timeRemain = workDuration;
    character->PlayAnimation(AssistantCharacter::WORK, false);
    // The items stay hidden during the run and come back after the loop, whether or not a product
    // is made.
    character->HideItems();
    if (animationController) animationController->PlayAnimation("Work");
    // One frame passes before the first WorkFrame call. After that the run lasts until WorkFrame
    // returns false or something else moves state away from Working.
    co_await engine::nextFrame();
    while (WorkFrame() && state == MachineStates::Working) co_await engine::nextFrame();
    state = MachineStates::Completed;
    if (workClock) workClock->HideClock();
    if (animationController) animationController->PlayAnimation("Completed");
    // Frames have passed since the first check, so the clerk is tested again before use.
    if (character) {
        character->ShowItems();
        // The hand freed at the start may have been filled meanwhile; the item is then not made.
        if (character->CanHoldItem())
            if (auto* factory = FoodFactory::TryInstance())
                if (Food* product = factory->SpawnFoodById(itemId, &gameObject())) character->TakeItem(*product);
    }
    ShowSmoke(false);
    isWorkDone = true;
}

void KebabMachine::CompleteWork() {
    // Comes before the time is cleared, because a remaining time above 0 is what calls for the
    // idle pose.
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    // Outside a run the time is left alone; during one, clearing it leaves the smoke, clock and
    // product to ProcessWork.
    if (state == MachineStates::Working) timeRemain = 0;
}

}  // namespace game
