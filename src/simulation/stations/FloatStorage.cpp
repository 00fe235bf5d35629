/*
 * Runs a two-sided waiting line and serves its guests. TakeCustomer lists a guest and sends it to
 * a first spot, the queue hooks below supply places and facing, and CompleteWork serves one guest,
 * pays and prepares its departure. Leaving happens in two stages: the guest drops out of the
 * waiting list at service, and the handler set there takes it out of the queue and starts the walk
 * to the exit.
 */
#include "simulation/stations/FloatStorage.h"

#include <cmath>

#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/items/Food.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/items/ProductFactory.h"

namespace game {

FloatStorage::FloatStorage() {
    itemId = 4700;
    offSet = {0.25f, 0, 0.01f};
}

engine::Vec3 FloatStorage::Centre() const { return targetPos ? targetPos->position() : gameObject().position(); }

void FloatStorage::TakeCustomer(CustomerController& guest) {
    Track(guest);
    waitingCustomers.push_back(&guest);
    const int n = static_cast<int>(waitingCustomers.size());
    const int q = offsetQueue;
    offsetQueue = -offsetQueue;
    const engine::Vec3 c = Centre();
    // The side flips with every guest and the distance grows with every second one. Starting from
    // an empty line with offsetQueue at -1, the first three guests walk to 1 left, 1 right and 2
    // left of the centre.
    const engine::Vec3 first{c.x + static_cast<float>(q) * std::ceil(static_cast<float>(n) / 2.0f), c.y, c.z};
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<MoveCommand>(first, static_cast<CommandIndexTag*>(nullptr)));
    commands.push_back(std::make_unique<AddToQueueCommand>(*this));
    commands.push_back(std::make_unique<WaitCommand>(&gameObject(), std::vector<float>{ReceiptWorkTime(), 7, 4}));
    GiveCommands(guest, std::move(commands));
    WatchGuest(guest, true);
}

// The guest's present side decides the sign, so it never has to cross the centre; standing exactly
// on it counts as right. With an x offset of 0.25, k = 2 gives 1.5 units from the centre. The
// index k is not halved per side.
engine::Vec3 FloatStorage::PlaceOf(int k, const engine::GameObject& guest) const {
    const engine::Vec3 c = Centre();
    const float s = guest.position().x < c.x ? -1.0f : 1.0f;
    const float kf = static_cast<float>(k);
    return {c.x + s * (1 + offSet.x * kf), c.y + s * offSet.y * kf, c.z + s * offSet.z * kf};
}

// Grants a step on every second call while guests wait. The first call finds checkStep_ true,
// clears it if the line is not empty and returns false; the next sets it again and returns true.
// With an empty line the flag stays set and the calls keep returning false.
bool FloatStorage::UpkeepStepDue() {
    if (checkStep_) {
        checkStep_ = waitingCustomers.empty();
        return false;
    }
    checkStep_ = true;
    return true;
}

bool FloatStorage::HeadAtPlace(CustomerController& head) const {
    return DistanceToDestination(head.gameObject()) < kHeadDistance;
}

void FloatStorage::TurnHead(CustomerController& head) {
    head.facingRotation = head.gameObject().position().x < Centre().x ? 180.0f : 0.0f;
}

void FloatStorage::RemoveCustomerFromQueue(CustomerController& guest) {
    QueueStationBase::RemoveCustomerFromQueue(guest);
    guest.state = CustomerState::Done;
}

void FloatStorage::CompleteWork() {
    CustomerController* guest = FirstServable();
    if (!guest) return;
    RemoveCustomerFromWaiting(*guest);
    guest->StopWaiting(kServedDelayMs);
    // Must read timeRemain before it is cleared two lines below, or the clerk would keep its
    // working pose.
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    guest->state = CustomerState::Done;
    timeRemain = 0;
    if (auto* foods = FoodFactory::TryInstance())
        if (Food* floatItem = foods->SpawnFoodById(itemId, &guest->gameObject()))
            floatItem->transform().localPosition = {0, 0.5f, -0.01f};
    auto* products = ProductFactory::TryInstance();
    // Without a product factory the payment is 0, the same amount GetFoodReward gives for an id it
    // has no template for.
    Pay(*guest, products ? products->GetFoodReward(itemId) : 0);
    // The walk to the exit point is queued once the service's wait has wound up, so that the
    // guest's own clean-up cannot cut it short.
    const engine::Vec3 exit = disposePos ? disposePos->position() : gameObject().position();
    engine::Weak<FloatStorage> self(this);
    // The handlers set earlier are dropped and this one takes their place, which is why it calls
    // RemoveCustomerFromQueue itself. The station is held weakly and the exit is captured by
    // value, so the guest can still leave if the station is gone by then.
    guest->onCompletedAnimTimeOut.clear();
    guest->onCompletedAnimTimeOut.push_back([self, exit](CustomerController& g) {
        if (auto* s = self.get()) s->RemoveCustomerFromQueue(g);
        g.state = CustomerState::Done;
        std::vector<std::unique_ptr<Command>> out;
        out.push_back(std::make_unique<MoveCommand>(exit, static_cast<CommandIndexTag*>(nullptr)));
        out.push_back(std::make_unique<DisposeCommand>());
        // Old commands go first so that the walk starts at once. The dispose command is queued
        // after the move, so the guest reaches the exit before it is removed.
        g.ClearCommands();
        GiveCommands(g, std::move(out));
    });
}

}  // namespace game
