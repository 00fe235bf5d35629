#pragma once
#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace game {

class CustomerController;
class TaxiMachine;

// A taxi that drives up to the stand's stop, lets its guest board and drives off.
class Taxi : public engine::Component {
public:
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kBoardDistance = 0.15f;
    static constexpr double kDepartWait = 1.0;

    engine::GameObject* target = nullptr;        // the stop
    engine::GameObject* disposePoint = nullptr;  // where it drives off to and is removed
    engine::Weak<CustomerController> currentCustomer;
    float speed = 5;
    engine::Animator* animator = nullptr;
    TaxiMachine* taxiMachine = nullptr;

    void onEnable() override;

    // One frame of a drive: moves towards the destination by speed × dt (at most one unit, never
    // past it) and lands exactly on it when it is then closer than 0.1. True once there.
    static bool DriveStep(engine::Vec3& position, const engine::Vec3& destination, float speed, float dt);
    engine::Routine SetDestination(engine::Vec3 destination);

private:
    engine::Routine ProcessWork();
    bool GuestBoarding() const;
    void Play(const char* anim);
    engine::RoutineHandle run_;
};

}  // namespace game
