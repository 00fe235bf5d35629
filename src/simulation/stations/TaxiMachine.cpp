/*
 * Lines guests up for a ride and, when one is served, takes the payment, spawns a Taxi and sends
 * the guest to the stop. TakeCustomer queues the walk to a place in line; CompleteWork serves the
 * first servable guest and leaves the walk to the stop to a callback on that guest. The taxi and
 * the guest then move independently and meet at the stop, where the guest's wait command holds it
 * until the Taxi sets conditionWait.
 */
#include "simulation/stations/TaxiMachine.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/items/ProductFactory.h"
#include "simulation/stations/Taxi.h"

namespace game {

TaxiMachine::TaxiMachine() {
    itemId = 2600;
    offSet = {1, 0, 0.01f};
}

void TaxiMachine::TakeCustomer(CustomerController& guest) {
    Track(guest);
    // The guest is added before its place is worked out and before it walks, so the next arrival
    // gets the following place. The first guest makes n = 1 and takes place 0.
    waitingCustomers.push_back(&guest);
    const int n = static_cast<int>(waitingCustomers.size());
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<MoveCommand>(PlaceOf(n - 1, guest.gameObject()) + engine::Vec3(0.01f, 0, 0),
                                                     static_cast<CommandIndexTag*>(nullptr)));
    commands.push_back(std::make_unique<AddToQueueCommand>(*this));
    commands.push_back(std::make_unique<WaitCommand>(&gameObject(), std::vector<float>{ReceiptWorkTime(), 7, 4}));
    GiveCommands(guest, std::move(commands));
    WatchGuest(guest, false);
}

bool TaxiMachine::HeadMayAnnounce(CustomerController& head) const {
    return head.state == CustomerState::AfterCheckOut;
}

void TaxiMachine::TurnHead(CustomerController& head) { head.facingRotation = 0; }

void TaxiMachine::AfterAnnounce(CustomerController& head) { head.facingRotation = 0; }

void TaxiMachine::OnInitAlways() { workClock = workClockNormal; }

void TaxiMachine::RemoveCustomerFromQueue(CustomerController& guest) {
    QueueStationBase::RemoveCustomerFromQueue(guest);
    // The state is written after the base removal so that Done is the value left standing.
    guest.state = CustomerState::Done;
}

void TaxiMachine::CompleteWork() {
    CustomerController* guest = FirstServable();
    // With nobody to serve, nothing is paid and the remaining time is left alone.
    if (!guest) return;
    RemoveCustomerFromWaiting(*guest);
    guest->StopWaiting(kServedDelayMs);
    // The clerk goes back to idle here when the work ends with time still left; the test has to
    // come before timeRemain is cleared below.
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    guest->state = CustomerState::Done;
    timeRemain = 0;
    auto* products = ProductFactory::TryInstance();
    // Without a product factory the ride pays 0, but the guest still gets its taxi.
    Pay(*guest, products ? products->GetFoodReward(itemId) : 0);
    // The taxi sets off now, ahead of the guest's walk; whichever reaches the stop first waits for
    // the other.
    SpawnTaxi(*guest);
    // The walk to the stop is queued once the service's wait has wound up, so that the guest's own
    // clean-up cannot cut it short.
    const engine::Vec3 stop = taxiWaitPos ? taxiWaitPos->position() : gameObject().position();
    // The callback may run after the station is gone. The weak reference covers that case, and the
    // stop is captured by value so the guest can still walk there.
    engine::Weak<TaxiMachine> self(this);
    guest->onCompletedAnimTimeOut.push_back([self, stop](CustomerController& g) {
        if (auto* s = self.get()) s->RemoveCustomerFromQueue(g);
        g.state = CustomerState::Done;
        std::vector<std::unique_ptr<Command>> ride;
        ride.push_back(std::make_unique<MoveCommand>(stop, static_cast<CommandIndexTag*>(nullptr)));
        ride.push_back(std::make_unique<WaitConditionCommand>(g));
        ride.push_back(std::make_unique<DisposeCommand>());
        // Old commands are cleared before the ride is given; the other way round would wipe the
        // ride as well.
        g.ClearCommands();
        GiveCommands(g, std::move(ride));
    });
}

Taxi* TaxiMachine::SpawnTaxi(CustomerController& guest) {
    auto& eng = engine::Engine::current();
    const engine::Vec3 at = spawnPoint ? spawnPoint->position() : gameObject().position();
    engine::GameObject* made = nullptr;
    if (!taxiPrefab.empty() && eng.hasPrefab(taxiPrefab)) made = &eng.instantiate(taxiPrefab);
    else made = &eng.createObject("Taxi");
    made->setPosition(at);
    made->transform().rotation = 0;
    Taxi* taxi = made->getComponent<Taxi>();
    // A template that brings its own Taxi keeps its own speed; taxiSpeed applies when the
    // component has to be added here.
    if (!taxi) {
        taxi = &made->addComponent<Taxi>();
        taxi->speed = taxiSpeed;
    }
    taxi->currentCustomer = engine::Weak<CustomerController>(guest);
    // These may be null; the Taxi then uses its own position instead.
    taxi->target = taxiWaitPos;
    taxi->disposePoint = finalPoint;
    return taxi;
}

}  // namespace game
