/*
 * Sells souvenirs from a limited stock to guests who queue between their room and check-out.
 * TakeCustomer gives each guest a place and a wait; a tap can send the clerk to serve the head of
 * the queue and also to fetch a refill. Guests leaving the queue are collected in
 * pendingCheckOutCustomers, and AfterUpkeepStep passes them to the factory one at a time.
 */
#include "simulation/stations/SouvenirStall.h"

#include "data/tables/HotelData.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/stations/SouvenirRefillMachine.h"
#include "simulation/stations/StationTables.h"

namespace game {

SouvenirStall::SouvenirStall() { offSet = {-0.5f, 0, 0.01f}; }

void SouvenirStall::TakeCustomer(CustomerController& guest) {
    auto* factory = CustomerFactory::TryInstance();
    // An inactive stall is skipped: the guest moves on to check-out without queueing.
    if (!gameObject().activeInHierarchy()) {
        guest.state = CustomerState::PreCheckOut;
        if (factory) factory->TakeCustomer(guest);
        return;
    }
    Track(guest);
    waitingCustomers.push_back(&guest);
    const int n = static_cast<int>(waitingCustomers.size());
    // These windows apply only when the factory has no receipt wait command to copy them from.
    std::vector<float> windows{2, 10, 8};
    if (factory)
        if (auto receipt = factory->GetReceiptWaitCommand()) windows = receipt->waitTimes;
    std::vector<std::unique_ptr<Command>> commands;
    // The guest is already in the list, so its place is the size minus one: the third guest gets
    // place 2.
    commands.push_back(std::make_unique<MoveCommand>(PlaceOf(n - 1, guest.gameObject()), static_cast<CommandIndexTag*>(nullptr)));
    commands.push_back(std::make_unique<AddToQueueCommand>(*this));
    commands.push_back(std::make_unique<WaitCommand>(target, windows));
    GiveCommands(guest, std::move(commands));
    WatchGuest(guest, false);
}

void SouvenirStall::OnSelectStation() {
    OnSelectAfterOrderMachine();
    if (refiller) refiller->OnSelectRefiller();
}

void SouvenirStall::OnSelectAfterOrderMachine() {
    // Pruning comes first so that guests already gone do not make the queue look occupied.
    PruneLists();
    if (!CanSendClerk() || !isMachineUnlocked || queueCustomers.empty()) return;
    QueueClerkWork(*this, &SouvenirStall::CanProcessWork, indexTag);
}

bool SouvenirStall::CanProcessWork(int) { return itemLeft > 0 && HasCustomer(0); }

void SouvenirStall::CompleteWork() {
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    timeRemain = 0;
    if (CustomerController* guest = FirstServable()) CompleteTakingCustomer(*guest);
}

void SouvenirStall::CompleteTakingCustomer(CustomerController& guest) {
    itemLeft -= 1;
    if (items)
        for (int i = static_cast<int>(items->childCount()) - 1; i >= 0; --i)
            if (auto& child = items->child(static_cast<size_t>(i)); child.activeSelf()) {
                child.setActive(false);
                break;
            }
    guest.completedOrderIds.push_back(itemId);
    guest.PlayAnimation(CustomerController::LIKE, false);
    RemoveCustomerFromWaiting(guest);
    guest.StopWaiting(kServedDelayMs);
}

void SouvenirStall::Refill(int) {
    // Fills up to the maximum instead of adding to it, so refilling early gains nothing extra.
    itemLeft = itemMax;
    ShowItems(true);
}

int SouvenirStall::ShownItems() const {
    int shown = 0;
    if (items)
        for (size_t i = 0; i < items->childCount(); ++i) shown += items->child(i).activeSelf() ? 1 : 0;
    return shown;
}

void SouvenirStall::ShowItems(bool shown) {
    if (items)
        for (size_t i = 0; i < items->childCount(); ++i) items->child(i).setActive(shown);
}

void SouvenirStall::RemoveCustomerFromQueue(CustomerController& guest) {
    guest.state = CustomerState::PreCheckOut;
    QueueStationBase::RemoveCustomerFromQueue(guest);
    // A guest that leaves after the level ended is not carried into the next level.
    if (upkeep_.running()) pendingCheckOutCustomers.emplace_back(guest);
}

void SouvenirStall::AfterUpkeepStep() {
    // Entries whose guest has vanished are dropped without using up the step. Each entry is erased
    // before its guest is handed over.
    while (!pendingCheckOutCustomers.empty()) {
        engine::Weak<CustomerController> next = pendingCheckOutCustomers.front();
        pendingCheckOutCustomers.erase(pendingCheckOutCustomers.begin());
        if (auto* guest = next.get()) {
            if (auto* factory = CustomerFactory::TryInstance()) factory->TakeCustomer(*guest);
            return;  // one guest per step
        }
    }
}

void SouvenirStall::OnLevelEnd() { pendingCheckOutCustomers.clear(); }

void SouvenirStall::OnInitAlways() { pendingCheckOutCustomers.clear(); }

void SouvenirStall::OnInitUnlocked(const MachineData& data, int level) {
    QueueStationBase::OnInitUnlocked(data, level);
    // The stall opens empty, so CanProcessWork refuses to serve until the first refill.
    itemLeft = 0;
    itemMax = StationTables::At(data.count, level, itemMax);
    ShowItems(false);
}

}  // namespace game
