/*
 * Gives the clerk one item per visit, with no timed run. A selection queues clerk work, and Work
 * starts ProcessWork, which spawns the item and hands it over, or shows a fail bubble for a second
 * when no hand is free. Both ways end by clearing timeRemain, sending OnGetItemOrder and setting
 * isWorkDone.
 */
#include "simulation/stations/CleanRoom.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"

namespace game {

namespace {
constexpr double kFailSeconds = 1.0;
const std::initializer_list<ZubMessageType> kMessages = {ZubMessageType::OnGameStart, ZubMessageType::OnGameEnd};
}  // namespace

void CleanRoom::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void CleanRoom::onDisable() {
    DisconnectStation();
}

void CleanRoom::InitMachine() {
    ApplyUnlock();
    isWorkDone = true;
    // The tag object itself is switched off here, so no mark from an earlier level stays visible.
    if (indexTag) indexTag->gameObject().setActive(false);
}

void CleanRoom::Handle(const Message& message) {
    if (!isMachineUnlocked) return;
    if (message.type == ZubMessageType::OnGameStart) {
        isPlaying = true;
        if (ConsumeUpgradeFlag()) startRoutine(DelayUpgradeEffect(upgradeEffectPrefab));
    } else if (message.type == ZubMessageType::OnGameEnd) {
        isPlaying = false;
    }
}

bool CleanRoom::CanCharacterHoldItem(int) { return character && character->CanHoldItem(); }

void CleanRoom::OnSelect() { OnSelectRoom(); }

void CleanRoom::OnSelectRoom() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    QueueClerkWork(*this, &CleanRoom::CanCharacterHoldItem, indexTag);
}

void CleanRoom::Work() { runWork = startRoutine(ProcessWork()); }

engine::Routine CleanRoom::ProcessWork() {
    isWorkDone = false;
    // The hands can fill up between queuing and arrival, so they are checked again. Passing the
    // check also means that character is not null when the item is handed over below.
    if (!CanCharacterHoldItem(0)) {
        PlayFailFeedback(static_cast<int>(BubbleType::FULLHAND), 0);
        co_await engine::waitSeconds(kFailSeconds);
        timeRemain = 0;
        Send(ZubMessageType::OnGetItemOrder);
        isWorkDone = true;
        co_return;
    }
    if (auto* factory = FoodFactory::TryInstance())
        if (Food* kit = factory->SpawnFoodById(itemId, &gameObject())) character->TakeItem(*kit);
    timeRemain = 0;
    Send(ZubMessageType::OnGetItemOrder);
    isWorkDone = true;
}

// Nothing is left to do here, because ProcessWork hands over the item and sets the flags itself.
void CleanRoom::CompleteWork() {}

}  // namespace game
