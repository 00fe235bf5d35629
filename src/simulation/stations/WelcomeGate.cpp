/*
 * Runs a gate that lets queued guests through while a timer is positive. The clerk's finished work
 * sets timeLeft to its maximum, and update counts it down, drives the clock and returns the gate
 * to idle. While the gate is open, HandleHead passes a waiting head guest once, takes it out of
 * the line, charges it and starts its hand-over to the desk. preCheckInCompleted marks guests that
 * have already passed.
 */
#include "simulation/stations/WelcomeGate.h"

#include <algorithm>

#include "data/tables/HotelData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/AssistantCharacter.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/guests/CustomerFactory.h"
#include "simulation/guests/GuestCommands.h"
#include "simulation/visuals/MecanimAnimationController.h"
#include "simulation/visuals/RoundClockController.h"
#include "simulation/stations/StationTables.h"

namespace game {

void WelcomeGate::TakeCustomer(CustomerController& guest) { LineUpForPreCheckIn(guest, queueTarget); }

void WelcomeGate::OnSelectStation() {
    if (!CanSendClerk() || !isMachineUnlocked) return;
    const engine::Vec3 where = target ? target->position() : gameObject().position();
    std::vector<std::unique_ptr<Command>> pair;
    pair.push_back(std::make_unique<MoveCommand>(where, indexTag));
    pair.push_back(std::make_unique<WorkCommand>(*this, character));
    character->TryAddCommands(std::move(pair));
}

void WelcomeGate::CompleteWork() {
    if (timeRemain > 0 && character) character->PlayAnimation(AssistantCharacter::IDLE, false);
    timeRemain = 0;
    // Set, not added: work done while the gate is still open restarts the full time instead of
    // extending it.
    timeLeft = timeActiveMax;
    PlayGate("Work");
}

void WelcomeGate::update() {
    // A closed gate stops here, so the closing steps at the end run once per opening.
    if (timeLeft <= 0) return;
    timeLeft -= static_cast<float>(engine::Time::deltaTime());
    if (timeLeft > 0) {
        // With a maximum of 10 s and 4 s left the fill is 0.4. A maximum of 0 gives 0 and avoids
        // the division.
        const float fill = timeActiveMax > 0 ? std::clamp(timeLeft / timeActiveMax, 0.0f, 1.0f) : 0.0f;
        if (activeClock) activeClock->SetFillAmount(fill, true);
        return;
    }
    if (activeClock) {
        // Passing false with a full fill moves the clock to dial 2, so the hide animation plays on
        // that dial.
        activeClock->SetFillAmount(1.0f, false);
        activeClock->HideClock();
    }
    PlayGate("Idle");
}

bool WelcomeGate::HeadMayAnnounce(CustomerController& head) const { return head.preCheckInCompleted == 0; }

bool WelcomeGate::HandleHead(CustomerController& head) {
    // False means the gate did not deal with this head: it is closed, or the guest has passed
    // before.
    if (!IsOpen() || head.preCheckInCompleted != 0) return false;
    // A head whose patience ran out is leaving; it does not pass.
    if (!head.IsWaiting()) return true;
    head.StopWaiting(kServedDelayMs);
    CompleteTakingCustomer(head);
    return true;
}

void WelcomeGate::CompleteTakingCustomer(CustomerController& guest) {
    // Counted first, so from here on HeadMayAnnounce and HandleHead both turn this guest down.
    guest.preCheckInCompleted += 1;
    RemoveCustomerFromWaiting(guest);
    Pay(guest, StationTables::IngredientGold(itemId, id));
    // The result is discarded, so this call doesn't wait for the hand-over. Weak references keep
    // neither the gate nor the guest alive during the delays.
    static_cast<void>(HandToDesk(engine::Weak<QueueStationBase>(this), engine::Weak<CustomerController>(guest), Epoch(),
                                 static_cast<int>(CustomerState::PreCheckIn), kLikeDelayMs, kDeskDelayMs));
}

void WelcomeGate::OnLevelEnd() {
    if (activeClock) activeClock->HideClock();
}

void WelcomeGate::OnInitAlways() {
    if (activeClock) activeClock->HideClock();
}

void WelcomeGate::OnInitUnlocked(const MachineData& data, int level) {
    QueueStationBase::OnInitUnlocked(data, level);
    // A gate left open by an earlier run starts closed.
    timeLeft = 0;
    timeActiveMax = StationTables::At(data.activeTimes, level, 0.0f);
    PlayGate("Idle");
}

void WelcomeGate::PlayGate(const char* anim) {
    if (gate) gate->PlayAnimation(anim);
}

}  // namespace game
