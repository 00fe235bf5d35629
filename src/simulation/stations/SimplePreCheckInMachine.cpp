#include "simulation/stations/SimplePreCheckInMachine.h"

#include "engine/GameObject.h"
#include "simulation/AssistantCharacter.h"
#include "simulation/CustomerController.h"
#include "simulation/CustomerFactory.h"
#include "simulation/GuestCommands.h"
#include "simulation/stations/StationTables.h"

namespace game {

void SimplePreCheckInMachine::TakeCustomer(CustomerController& guest) {
    auto* factory = CustomerFactory::TryInstance();
    if (!gameObject().activeInHierarchy()) {
        guest.state = CustomerState::PreCheckIn;
        if (factory) factory->TakeCustomer(guest);
        return;
    }
    Track(guest);
    waitingCustomers.push_back(&guest);
    const int n = static_cast<int>(waitingCustomers.size());
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<MoveCommand>(PlaceOf(n - 1, guest.gameObject()), static_cast<CommandIndexTag*>(nullptr)));
    commands.push_back(std::make_unique<AddToQueueCommand>(*this));
    commands.push_back(std::make_unique<WaitCommand>(target, std::vector<float>{ReceiptWorkTime(), 7, 4}));
    if (factory) commands.push_back(factory->GetMoveOutCommand());
    commands.push_back(std::make_unique<DisposeCommand>());
    GiveCommands(guest, std::move(commands));
    WatchGuest(guest, false);
}

bool SimplePreCheckInMachine::HeadMayAnnounce(CustomerController& head) const {
    return head.state == CustomerState::Start;
}

void SimplePreCheckInMachine::CompleteWork() {
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    timeRemain = 0;
    CustomerController* guest = FirstServable();
    if (!guest) return;
    guest->StopWaiting(kServedDelayMs);
    guest->preCheckInCompleted += 1;
    RemoveCustomerFromWaiting(*guest);
    Pay(*guest, StationTables::IngredientGold(itemId, id));
    static_cast<void>(HandToDesk(engine::Weak<QueueStationBase>(this), engine::Weak<CustomerController>(guest), Epoch(),
                                 static_cast<int>(CustomerState::PreCheckIn), kLikeDelayMs, kDeskDelayMs));
}

}  // namespace game
