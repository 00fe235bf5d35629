/*
 * Lines guests up and adds the station's item to the completed orders of the one being served.
 * TakeCustomer lists the guest and queues its walk, its joining of the queue and its wait.
 * CompleteWork ends that wait, and RemoveCustomerFromQueue then starts the delayed change to the
 * Ordering state.
 */
#include "simulation/stations/FlowerGarden.h"

#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/GuestCommands.h"

namespace game {

namespace {
// Holds the guest weakly because it may be destroyed during the delay; in that case nothing
// happens.
engine::Task<void> ReleaseLater(engine::Weak<CustomerController> guest, int delayMs) {
    co_await engine::delay(delayMs);
    if (auto* g = guest.get()) g->state = CustomerState::Ordering;
}
}  // namespace

FlowerGarden::FlowerGarden() {
    itemId = 3600;
    offSet = {0.5f, 0, 0.01f};
}

void FlowerGarden::TakeCustomer(CustomerController& guest) {
    Track(guest);
    waitingCustomers.push_back(&guest);
    const int n = static_cast<int>(waitingCustomers.size());
    std::vector<std::unique_ptr<Command>> commands;
    // The guest is already in the list, so n - 1 is its own index: the first guest walks to place
    // 0. The walk ends 0.2 to the right of that place.
    commands.push_back(std::make_unique<MoveCommand>(PlaceOf(n - 1, guest.gameObject()) + engine::Vec3(0.2f, 0, 0),
                                                     static_cast<CommandIndexTag*>(nullptr)));
    commands.push_back(std::make_unique<AddToQueueCommand>(*this));
    commands.push_back(std::make_unique<WaitCommand>(queueTarget, std::vector<float>{ReceiptWorkTime(), 7, 4}));
    GiveCommands(guest, std::move(commands));
    WatchGuest(guest, true);
}

bool FlowerGarden::HeadMayAnnounce(CustomerController& head) const { return head.state == CustomerState::PreOrder; }

void FlowerGarden::TurnHead(CustomerController& head) { head.facingRotation = 0; }

void FlowerGarden::CompleteWork() {
    CustomerController* guest = FirstServable();
    if (!guest) return;
    RemoveCustomerFromWaiting(*guest);
    guest->StopWaiting(kServedDelayMs);
    // The remaining time is tested before it is cleared, since it tells whether the clerk is still
    // in its working pose.
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    timeRemain = 0;
    guest->completedOrderIds.push_back(itemId);
}

void FlowerGarden::RemoveCustomerFromQueue(CustomerController& guest) {
    QueueStationBase::RemoveCustomerFromQueue(guest);
    // The returned task is dropped on purpose: nobody waits for it, and the state changes by
    // itself after the delay.
    static_cast<void>(ReleaseLater(engine::Weak<CustomerController>(guest), kReleaseDelayMs));
}

}  // namespace game
