#pragma once
#include "data/bus/IMessageHandle.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;

// The pick-up point of a hand-filled shelf: the clerk takes the last item put on that shelf.
class TakeAwayMachine : public MachineBase, public IMessageHandle {
public:
    static constexpr double kFailSeconds = 1.0;

    engine::GameObject* productionMachineGO = nullptr;  // the shelf: an ITakeAway and a MachineBase
    ITakeAway* productionMachine = nullptr;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void Work() override;
    void CompleteWork() override {}
    void InitMachine() override;
    void Handle(const Message& message) override;

    bool CanCharacterHoldItem(int id);
    void OnSelect();
    // Links the shelf (also done when the object wakes).
    void Link(engine::GameObject* shelf);

private:
    engine::Routine ProcessWork();
    bool ShelfUnlocked() const;
};

}  // namespace game
