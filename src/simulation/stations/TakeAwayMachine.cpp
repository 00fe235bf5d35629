/*
 * Sends the clerk to a linked shelf and hands over one of its items. A tap queues the work if the
 * clerk can be sent and the shelf is unlocked; Work then runs ProcessWork, which either takes the
 * item at once or shows why it could not and waits. Both outcomes send OnGetItemOrder and end with
 * isWorkDone set. The shelf is reached through two of its components, ITakeAway for the food and
 * MachineBase for the unlock state.
 */
#include "simulation/stations/TakeAwayMachine.h"

#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"

namespace game {

namespace {
const std::initializer_list<ZubMessageType> kMessages = {ZubMessageType::OnGamePlay, ZubMessageType::OnGamePause};
}  // namespace

void TakeAwayMachine::awake() { Link(productionMachineGO); }

void TakeAwayMachine::Link(engine::GameObject* shelf) {
    productionMachineGO = shelf;
    productionMachine = shelf ? shelf->getComponent<ITakeAway>() : nullptr;
}

void TakeAwayMachine::onEnable() {
    ConnectStation(*this, kMessages, [this] { OnSelect(); });
}

void TakeAwayMachine::onDisable() {
    DisconnectStation();
}

void TakeAwayMachine::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnGamePlay) isPlaying = true;
    else if (message.type == ZubMessageType::OnGamePause) isPlaying = false;
}

void TakeAwayMachine::InitMachine() {
    isWorkDone = true;
    if (indexTag) indexTag->HideTag();
}

bool TakeAwayMachine::ShelfUnlocked() const {
    // The unlock state is the shelf's own, not this object's flag; a missing shelf or one without
    // a MachineBase counts as locked.
    const auto* shelf = productionMachineGO ? productionMachineGO->getComponent<MachineBase>() : nullptr;
    return shelf && shelf->isMachineUnlocked;
}

bool TakeAwayMachine::CanCharacterHoldItem(int) { return character && character->CanHoldItem(); }

void TakeAwayMachine::OnSelect() {
    if (!CanSendClerk() || !ShelfUnlocked()) return;
    QueueClerkWork(*this, &TakeAwayMachine::CanCharacterHoldItem, indexTag);
}

void TakeAwayMachine::Work() { RestartCoroutine(runWork, ProcessWork()); }

engine::Routine TakeAwayMachine::ProcessWork() {
    isWorkDone = false;
    // Food and hands are examined when the work runs, because either may have changed since the
    // tap.
    const bool hasFood = productionMachine && productionMachine->HasFood();
    if (hasFood && CanCharacterHoldItem(0)) {
        productionMachine->OnTakingItem(*character);
        Send(ZubMessageType::OnGetItemOrder);
        isWorkDone = true;
        co_return;
    }
    // Food on the shelf at this point means the hands were the obstacle; otherwise the bubble
    // names the shelf's item, or 0 when no shelf is linked.
    if (hasFood) PlayFailFeedback(static_cast<int>(BubbleType::FULLHAND), 0);
    else PlayFailFeedback(static_cast<int>(BubbleType::MISSING), productionMachine ? productionMachine->GetItemId() : 0);
    co_await engine::waitSeconds(kFailSeconds);
    Send(ZubMessageType::OnGetItemOrder);
    isWorkDone = true;
}

}  // namespace game
