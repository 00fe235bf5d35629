#pragma once
#include <string>

#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;

// Hands the cleaning kit into a free hand of the clerk at once.
class CleanRoom : public MachineBase, public IMessageHandle {
public:
    int itemId = 0;

    void onEnable() override;
    void onDisable() override;

    void Work() override;
    void CompleteWork() override;
    void InitMachine() override;
    void Handle(const Message& message) override;

    bool CanCharacterHoldItem(int id);
    void OnSelect();
    void OnSelectRoom();

private:
    engine::Routine ProcessWork();
};

}  // namespace game
