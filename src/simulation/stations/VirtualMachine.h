#pragma once
#include <functional>

#include "data/bus/MessageManager.h"
#include "engine/Routine.h"
#include "simulation/stations/MachineBase.h"

namespace game {

class CommandIndexTag;

// A desk of the front desk: a tap sends the clerk there to serve its line.
class VirtualMachine : public MachineBase, public IMessageHandle {
    BusSubscriptions messages_;

public:
    std::function<void()> workEvent;  // the line's desk work

    void Work() override;
    void CompleteWork() override {}
    void InitMachine() override;
    void Handle(const Message& message) override;
    void OnSelect();

    void onEnable() override;
    void onDisable() override;

private:
    engine::Routine WaitForCheckout();
    engine::Connection tapListener_;
};

}  // namespace game
