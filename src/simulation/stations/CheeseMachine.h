#pragma once
#include <string>
#include <vector>

#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;
class MecanimAnimationController;
class RoundClockController;

// Turns any accepted item the clerk holds into its own product, with smoke and a machine animation.
class CheeseMachine : public MachineBase, public IMessageHandle {
public:
    std::vector<int> itemId;
    MachineStates state = MachineStates::Standby;
    std::vector<int> conditionItemId;
    MecanimAnimationController* animationController = nullptr;
    engine::GameObject* smoke = nullptr;
    int currentIndex = 0;

    void start() override;
    void onDestroy() override;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void Handle(const Message& message) override;

    bool CanCharacterHoldItem(int id);
    void OnSelect();
    void OnSelectMachine();

private:
    engine::Routine ProcessWork();
    void ShowSmoke(bool shown);
};

}  // namespace game
