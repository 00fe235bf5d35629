/*
 * Runs a taxi's whole life as one routine: drive to the stop, wait for the guest, release it,
 * pause, drive off and destroy the object. Movement is split into a pure per-frame step and a
 * routine that applies it to the object. Guest and taxi meet through the guest's conditionWait
 * flag, which the taxi sets once boarding is detected.
 */
#include "simulation/stations/Taxi.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/clerk/Command.h"
#include "simulation/guests/CustomerController.h"
#include "simulation/stations/TaxiMachine.h"

namespace game {

void Taxi::onEnable() {
    taxiMachine = engine::Engine::current().findObjectOfType<TaxiMachine>();
    if (!animator) animator = getComponent<engine::Animator>();
    // Enabling again while the ride is under way must not start a second routine moving the same
    // object.
    if (!run_.running()) run_ = startRoutine(ProcessWork());
}

void Taxi::Play(const char* anim) {
    if (animator && animator->hasState(anim)) animator->play(anim);
}

bool Taxi::DriveStep(engine::Vec3& position, const engine::Vec3& destination, float speedValue, float dt) {
    const float remaining = engine::Vec3::distance(position, destination);
    // The direction is zero at a near-zero distance, which avoids dividing by it.
    const engine::Vec3 direction = remaining <= 0.00001f ? engine::Vec3{} : (destination - position) / remaining;
    // At speed 5 and dt 0.016 the step is 0.08; a long frame of dt 0.5 would give 2.5 and is cut
    // to 1. With 0.15 remaining, the 0.08 step leaves 0.07, below 0.1, so the position snaps to
    // the destination.
    const float step = std::min(std::clamp(speedValue * dt, 0.0f, 1.0f), remaining);
    position += direction * step;
    if (engine::Vec3::distance(position, destination) < kArrivalDistance) {
        position = destination;
        return true;
    }
    return false;
}

engine::Routine Taxi::SetDestination(engine::Vec3 destination) {
    // A destination already within reach finishes the drive without waiting a frame.
    if (engine::Vec3::distance(gameObject().position(), destination) < kArrivalDistance) {
        gameObject().setPosition(destination);
        co_return;
    }
    for (;;) {
        co_await engine::nextFrame();
        engine::Vec3 position = gameObject().position();
        const bool there = DriveStep(position, destination, speed, static_cast<float>(engine::Time::deltaTime()));
        gameObject().setPosition(position);
        if (there) co_return;
    }
}

bool Taxi::GuestBoarding() const {
    auto* guest = currentCustomer.get();
    // A guest that no longer exists counts as boarded, so the taxi does not wait at the stop
    // forever.
    if (!guest) return true;
    const engine::Vec3 stop = target ? target->position() : gameObject().position();
    const engine::Vec3 at = guest->gameObject().position();
    if (engine::Vec3::distance(at, stop) < kBoardDistance) return true;
    // The stop may lie off the walkable area: the guest stands where its walk there ended.
    return guest->conditionWait == false && DistanceToDestination(guest->gameObject()) < 0.2f &&
           guest->activeCommand && guest->activeCommand->name == "WaitCondition";
}

engine::Routine Taxi::ProcessWork() {
    // SpawnTaxi fills in the guest, stop and dispose point after the component exists, so a frame
    // passes before they are read.
    co_await engine::nextFrame();
    Play("Work");
    const engine::Vec3 stop = (target ? target->position() : gameObject().position()) - engine::Vec3(0, 0, 0.01f);
    auto toStop = SetDestination(stop);
    co_await std::move(toStop);
    Play("Completed");
    // The guest is released once it has reached the stop (or is gone), so it never misses its taxi.
    auto boarded = engine::waitUntil([this] { return GuestBoarding(); });
    co_await boarded;
    // Setting the flag ends the guest's wait command, letting it go on to its next one while the
    // taxi still stands for kDepartWait.
    if (auto* guest = currentCustomer.get()) guest->conditionWait = true;
    co_await engine::waitSeconds(kDepartWait);
    Play("Work");
    // Without a dispose point the end is the taxi's current position, so the drive returns at once
    // and the taxi is removed where it stands.
    const engine::Vec3 end = disposePoint ? disposePoint->position() : gameObject().position();
    auto away = SetDestination(end);
    co_await std::move(away);
    engine::destroy(gameObject());
}

}  // namespace game
