#pragma once
#include <vector>

#include "engine/util/Math.h"
#include "simulation/clerk/Command.h"

namespace game {

class CustomerController;

// Walks a guest into the check-in line without snapping and registers it there.
class MoveToQueueCommand : public Command {
public:
    explicit MoveToQueueCommand(engine::Vec3 target);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override;

    engine::Vec3 target;

private:
    engine::GameObject* actor_ = nullptr;
    KeptAgent agent_;
};

// Seats the actor as a room's current guest and starts the room's orders.
class OrderCommand : public Command {
public:
    explicit OrderCommand(engine::GameObject& room);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override { return true; }

    engine::GameObject* room;
};

// Makes the guest wait at a target with three patience windows.
class WaitCommand : public Command {
public:
    WaitCommand(engine::GameObject* target, std::vector<float> waitTimes);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override;

    engine::GameObject* target;
    std::vector<float> waitTimes;

private:
    CustomerController* customer_ = nullptr;
};

// Holds the guest until its conditionWait flag is set again (building it clears the flag).
class WaitConditionCommand : public Command {
public:
    explicit WaitConditionCommand(CustomerController& customer);
    void Execute(engine::GameObject& actor) override;
    bool IsCompleted() override;

    CustomerController* customer;
};

}  // namespace game
