/*
 * Sends the clerk to a desk on a tap and keeps the clerk's work open while a check-out runs.
 * OnSelect queues a walk and a work command; Work fires workEvent and starts a routine that polls
 * the CustomerFactory before setting isWorkDone. Taps count between the game start and game end
 * messages, which switch isPlaying.
 */
#include "simulation/stations/VirtualMachine.h"

#include "data/bus/Message.h"
#include "data/bus/MessageManager.h"
#include "engine/GameObject.h"
#include "engine/world/Selectable.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/clerk/CommandIndexTag.h"
#include "simulation/guests/CustomerFactory.h"

namespace game {

void VirtualMachine::onEnable() {
    if (auto* bus = MessageManager::TryInstance()) {
        messages_.Add(*bus, ZubMessageType::OnGameStart, *this);
        messages_.Add(*bus, ZubMessageType::OnGameEnd, *this);
    }
    // The listener test prevents a second connection, which would make one tap call OnSelect
    // twice.
    if (auto* tap = getComponent<engine::Selectable>(); tap && !tapListener_)
        tapListener_ = tap->connectTapListener([this] { OnSelect(); });
}

void VirtualMachine::onDisable() {
    messages_.Clear();
    tapListener_.disconnect();
}

void VirtualMachine::Handle(const Message& message) {
    if (message.type == ZubMessageType::OnGameStart) {
        isPlaying = true;
        if (ConsumeUpgradeFlag()) startRoutine(DelayUpgradeEffect(upgradeEffectPrefab));
    } else if (message.type == ZubMessageType::OnGameEnd) {
        isPlaying = false;
    }
}

void VirtualMachine::InitMachine() {
    // The desk has no locked state: initialising it unlocks it without consulting any table.
    isMachineUnlocked = true;
    isWorkDone = true;
    if (indexTag) indexTag->HideTag();
}

void VirtualMachine::OnSelect() {
    if (!isPlaying || !character || !character->CanAddCommand() || !target) return;
    std::vector<std::unique_ptr<Command>> batch;
    // A clerk within 0.2 of the desk gets a NullCommand instead of a walk, so the batch holds two
    // commands either way.
    if (engine::Vec3::distance(character->gameObject().position(), target->position()) <= 0.2f)
        batch.push_back(std::make_unique<NullCommand>());
    else
        batch.push_back(std::make_unique<MoveCommand>(target->position(), indexTag));
    batch.push_back(std::make_unique<WorkCommand>(*this, character));
    character->TryAddCommands(std::move(batch));
}

void VirtualMachine::Work() {
    // The flag is cleared before the event, so the work already counts as open while the event's
    // code runs.
    isWorkDone = false;
    if (workEvent) workEvent();
    RestartCoroutine(runWork, WaitForCheckout());
}

engine::Routine VirtualMachine::WaitForCheckout() {
    // The wait comes before the first test, giving a check-out begun by workEvent a frame to show
    // as running. Without a factory the work ends after that one frame.
    do {
        co_await engine::nextFrame();
    } while (CustomerFactory::HasInstance() && CustomerFactory::Instance().IsCheckoutRunning());
    isWorkDone = true;
}

}  // namespace game
