/*
 * Works as a counter place that is empty, holds the raw ingredient or holds the finished dish, and
 * each visit of the clerk acts on what lies there. An empty slot takes the ingredient and asks the
 * kitchen to cook; the kitchen later calls ReplaceFood, and the next visit picks the dish up.
 * CurrentFoodId tells the three cases apart, with 0 for empty. The condition used for queuing and
 * ProcessWork follow the same cases.
 */
#include "simulation/stations/KitchenSlot.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/stations/Kitchen.h"

namespace game {

namespace {
const std::initializer_list<ZubMessageType> kMessages = {ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause,
                                                         ZubMessageType::OnGameEnd};
}  // namespace

void KitchenSlot::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void KitchenSlot::onDisable() {
    DisconnectStation();
}

void KitchenSlot::InitMachine() {
    isWorkDone = true;
    DisposeCurrentFood();  // nothing of an earlier level stays on the counter
    if (indexTag) indexTag->HideTag();
}

void KitchenSlot::Handle(const Message& message) {
    switch (message.type) {
        case ZubMessageType::OnGamePlay:
            isPlaying = true;
            break;
        case ZubMessageType::OnGamePause:
            isPlaying = false;
            break;
        case ZubMessageType::OnGameEnd:
            stopAllRoutines();
            // A stopped routine never reaches its own last line, so the flag is set here.
            isWorkDone = true;
            DisposeCurrentFood();
            break;
        default:
            break;
    }
}

// The stored pointer can outlast the food's time on the slot. Food that was destroyed or went back
// to its pool counts as none, so the slot reads as empty.
Food* KitchenSlot::LiveFood() const {
    if (!currentFood || currentFood->isDestroyed() || currentFood->IsInPool()) return nullptr;
    return currentFood;
}

int KitchenSlot::CurrentFoodId() const {
    const Food* food = LiveFood();
    return food ? food->FoodId() : 0;
}

void KitchenSlot::DisposeCurrentFood() {
    Food* food = LiveFood();
    // The slot lets go of the food before disposing of it, so it no longer points at an object
    // that is on its way out.
    currentFood = nullptr;
    if (food) food->DisposeFood();
}

// Whatever lies here is disposed of first, so a slot holds one food at most. The result is null
// without a factory, and the slot is then empty.
Food* KitchenSlot::PutFood(int foodId) {
    DisposeCurrentFood();
    auto* factory = FoodFactory::TryInstance();
    currentFood = factory ? factory->SpawnFoodById(foodId, spawnPos ? spawnPos : &gameObject()) : nullptr;
    return currentFood;
}

void KitchenSlot::ReplaceFood() { PutFood(itemId); }

bool KitchenSlot::CanCharacterHoldItem(int) {
    if (!character) return false;
    const int onSlot = CurrentFoodId();
    // The test against 0 matters when itemId is 0: an empty slot would otherwise pass as one with
    // a finished dish.
    if (onSlot == itemId && onSlot != 0) return character->CanHoldItem();
    if (onSlot == 0) return character->HaveItem(conditionItemId);
    // An ingredient that is still raw gives the clerk nothing to do, so no visit is accepted.
    return false;
}

void KitchenSlot::OnSelect() {
    // The slot has no lock test of its own and follows that of its kitchen.
    if (!CanSendClerk() || !kitchen || !kitchen->isMachineUnlocked) return;
    QueueClerkWork(*this, &KitchenSlot::CanCharacterHoldItem, indexTag);
}

void KitchenSlot::Work() { RestartCoroutine(runWork, ProcessWork()); }

engine::Routine KitchenSlot::ProcessWork() {
    isWorkDone = false;
    // Read afresh, since the food may have changed while the clerk was on its way, for example
    // when cooking ended.
    const int onSlot = CurrentFoodId();
    int bubble = -1;
    int bubbleItem = 0;
    if (onSlot == 0) {
        if (character && character->HaveItem(conditionItemId)) {
            character->RemoveItem(conditionItemId);
            // The ingredient has to be on the slot when the cooking ends, because the kitchen
            // passes over slots without food.
            PutFood(conditionItemId);
            if (kitchen) kitchen->Refill(itemId);
        } else {
            bubble = static_cast<int>(BubbleType::MISSING);
            bubbleItem = conditionItemId;
        }
    } else if (onSlot == itemId) {
        if (character && character->CanHoldItem()) {
            // Here onSlot is not 0, so currentFood is live. Clearing the pointer hands the dish
            // over to the clerk; otherwise the next DisposeCurrentFood could take it out of the
            // clerk's hand.
            Food* dish = currentFood;
            currentFood = nullptr;
            character->TakeItem(*dish);
        } else {
            bubble = static_cast<int>(BubbleType::FULLHAND);
        }
    } else {
        bubble = static_cast<int>(BubbleType::WORKING);
    }
    // The value -1 stands for success, so the bubble and its wait come only after a refusal.
    if (bubble >= 0) {
        PlayFailFeedback(bubble, bubbleItem);
        co_await engine::waitSeconds(kFailSeconds);
    }
    isWorkDone = true;
}

}  // namespace game
