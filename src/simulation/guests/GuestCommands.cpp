/*
 * Steps of a guest's visit as commands: Execute starts the action on an actor, and IsCompleted
 * tells whether it has finished. The wait commands poll the guest and count a destroyed one as
 * finished, so they do not hold on for a guest that is gone.
 */
#include "simulation/guests/GuestCommands.h"

#include "engine/GameObject.h"
#include "engine/world/NavAgent.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/stations/RestRoom.h"

namespace game {

namespace {
constexpr float kQueueArrival = 0.1f;
}

MoveToQueueCommand::MoveToQueueCommand(engine::Vec3 t) : target(t) { name = "MoveToQueue"; }

void MoveToQueueCommand::Execute(engine::GameObject& actor) {
    actor_ = &actor;
    if (auto* agent = actor.getComponent<engine::NavAgent>()) {
        // The line's place itself, not snapped onto the walkable area.
        const float radius = agent->snapRadius();
        // With a snap radius of 0 the agent accepts only the exact place. The old radius is
        // restored before the fallback, which needs it to find a nearby point.
        agent->setSnapRadius(0);
        const bool exact = agent->setDestination(target);
        agent->setSnapRadius(radius);
        if (!exact) agent->setDestination(target);  // off the walkable area: its nearest point
    }
    auto* guest = actor.getComponent<CustomerController>();
    if (guest) guest->PlayAnimation(CharacterBase::RUN, false);
    if (guest)
        if (auto* factory = CustomerFactory::TryInstance()) factory->AddCustomerToQueue(*guest);
}

// Stays false until Execute has set the actor.
bool MoveToQueueCommand::IsCompleted() { return actor_ && DistanceToDestination(*actor_, agent_) < kQueueArrival; }

OrderCommand::OrderCommand(engine::GameObject& r) : room(&r) { name = "Order"; }

void OrderCommand::Execute(engine::GameObject& actor) {
    auto* restRoom = room ? room->getComponent<RestRoom>() : nullptr;
    auto* guest = actor.getComponent<CustomerController>();
    if (!restRoom || !guest) return;
    // Set before DoOrders, so the room already has its guest when the orders start.
    restRoom->currentCustomer = guest;
    restRoom->DoOrders(false);
}

WaitCommand::WaitCommand(engine::GameObject* t, std::vector<float> times) : target(t), waitTimes(std::move(times)) {
    name = "Wait";
}

void WaitCommand::Execute(engine::GameObject& actor) {
    customer_ = actor.getComponent<CustomerController>();
    if (!customer_) return;
    customer_->target = target;
    customer_->DoWait(waitTimes);
    customer_->PlayAnimation(CharacterBase::IDLE, false);
}

// An actor without a CustomerController leaves customer_ null, so the wait ends at once rather
// than blocking.
bool WaitCommand::IsCompleted() { return !customer_ || customer_->isDestroyed() || customer_->IsWaitDone(); }

WaitConditionCommand::WaitConditionCommand(CustomerController& c) : customer(&c) {
    name = "WaitCondition";
    // Cleared on building, not in Execute, so a signal that arrives before the command's turn
    // still counts.
    customer->conditionWait = false;
}

void WaitConditionCommand::Execute(engine::GameObject&) {}

bool WaitConditionCommand::IsCompleted() { return !customer || customer->isDestroyed() || customer->conditionWait; }

}  // namespace game
