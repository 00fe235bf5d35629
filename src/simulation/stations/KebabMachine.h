/*
 * Declares a machine that joins the shared station behaviour with message handling and keeps its
 * run in a private routine.
 */
#pragma once
#include <string>

#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

// Forward declarations are enough here, as the header only deals in pointers to these types.
class CommandIndexTag;
class MecanimAnimationController;
class RoundClockController;

// Makes its item into a free hand of the clerk after a timed work.
class KebabMachine : public MachineBase, public IMessageHandle {
public:
    int itemId = 0;
    // Standby after InitMachine, Working during the timed run and Completed after it.
    MachineStates state = MachineStates::Standby;
    MecanimAnimationController* animationController = nullptr;
    engine::GameObject* smoke = nullptr;

    void onEnable() override;
    void start() override;
    void onDestroy() override;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void Handle(const Message& message) override;

    // The id is not used; only the clerk's free hand counts.
    bool CanCharacterHoldItem(int id);
    void OnSelect();
    void OnSelectKebab();

private:
    engine::Routine ProcessWork();
    void ShowSmoke(bool shown);
    void ApplySkin();
};

}  // namespace game
