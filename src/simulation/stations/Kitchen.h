#pragma once
#include <deque>
#include <string>
#include <vector>

#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;
class KitchenSlot;
class RoundClockController;

// Cooks the dishes put down on its slots: each raw ingredient asks for one timed cooking run,
// during which the clerk stays working at the kitchen.
class Kitchen : public MachineBase, public IMessageHandle, public IRefillMachine {
public:
    MachineStates state = MachineStates::Working;
    engine::GameObject* smoke = nullptr;
    std::vector<KitchenSlot*> kitchenSlots;
    std::deque<int> toppingRequests;

    void onEnable() override;
    void onDisable() override;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void Handle(const Message& message) override;
    void Refill(int itemId) override;
    int ItemId() const override;

private:
    engine::Routine ProcessWork();
    void ShowSmoke(bool shown);
};

}  // namespace game
