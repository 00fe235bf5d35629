#pragma once
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;

// The souvenir stall's refill point: the clerk brings the refill item and the stall is restocked.
// It has no tap and no bus subscription of its own; the stall's tap queues its trip.
class SouvenirRefillMachine : public MachineBase {
public:
    engine::GameObject* refillMachine = nullptr;  // carries the IRefillMachine
    int itemId = 0;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;

    void OnSelectRefiller();
    bool CharacterHaveItem(int id);

private:
    engine::Routine ProcessWork();
};

}  // namespace game
