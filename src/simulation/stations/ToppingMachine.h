#pragma once
#include <string>

#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;
class RoundClockController;

// Turns the item the clerk holds into another one after a timed work.
class ToppingMachine : public MachineBase, public IMessageHandle {
public:
    int itemId = 0;
    MachineStates state = MachineStates::Standby;
    int conditionItemId = 0;

    void onEnable() override;
    void onDisable() override;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void Handle(const Message& message) override;

    bool CanCharacterHoldItem(int id);
    void OnSelect();
    void OnSelectTopping();

private:
    engine::Routine ProcessWork();
};

}  // namespace game
