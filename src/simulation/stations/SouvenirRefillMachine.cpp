/*
 * Restocks the stall: a queued trip leads to Work, whose routine calls CompleteWork only if the
 * clerk holds the item.
 */
#include "simulation/stations/SouvenirRefillMachine.h"

#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"

namespace game {

void SouvenirRefillMachine::OnSelectRefiller() {
    // Both commands or neither: a move without its work would carry the item there for nothing.
    QueueClerkWork(*this, &SouvenirRefillMachine::CharacterHaveItem, indexTag);
}

bool SouvenirRefillMachine::CharacterHaveItem(int) { return character && character->HaveItem(itemId); }

void SouvenirRefillMachine::Work() { RestartCoroutine(runWork, ProcessWork()); }

engine::Routine SouvenirRefillMachine::ProcessWork() {
    isWorkDone = false;
    // Checked again on arrival, since the clerk may have lost the item since the trip was queued.
    if (CharacterHaveItem(0)) CompleteWork();
    timeRemain = 0;
    // The refill itself is instant, but the work stays open for one frame.
    co_await engine::nextFrame();
    isWorkDone = true;
}

void SouvenirRefillMachine::CompleteWork() {
    if (refillMachine)
        if (auto* stall = refillMachine->getComponent<IRefillMachine>()) stall->Refill(0);
    if (character) character->RemoveItem(itemId);
}

void SouvenirRefillMachine::InitMachine() {
    isWorkDone = true;
    if (indexTag) indexTag->HideTag();
}

}  // namespace game
