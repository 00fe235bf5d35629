/*
 * Lines guests up ahead of the desk; completed work ends the first servable guest's wait, takes
 * its payment and hands it on.
 */
#include "simulation/stations/SimplePreCheckInMachine.h"

#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/stations/StationTables.h"

namespace game {

void SimplePreCheckInMachine::TakeCustomer(CustomerController& guest) { LineUpForPreCheckIn(guest, target); }

bool SimplePreCheckInMachine::HeadMayAnnounce(CustomerController& head) const {
    return head.state == CustomerState::Start;
}

void SimplePreCheckInMachine::CompleteWork() {
    // Time left means the work was cut short, so the clerk is put back to idle here.
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    timeRemain = 0;
    CustomerController* guest = FirstServable();
    // With nobody to serve, nothing is paid or counted.
    if (!guest) return;
    guest->StopWaiting(kServedDelayMs);
    guest->preCheckInCompleted += 1;
    RemoveCustomerFromWaiting(*guest);
    Pay(*guest, StationTables::IngredientGold(itemId, id));
    // The hand-over gets weak references, so it keeps neither station nor guest alive.
    static_cast<void>(HandToDesk(engine::Weak<QueueStationBase>(this), engine::Weak<CustomerController>(guest), Epoch(),
                                 static_cast<int>(CustomerState::PreCheckIn), kLikeDelayMs, kDeskDelayMs));
}

}  // namespace game
