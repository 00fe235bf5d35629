#pragma once
#include "simulation/stations/QueueStationBase.h"

namespace game {

// After check-out: guests line up on both sides of the station; a served guest gets a float over
// its head, the level earns the float's reward, and the guest walks to the storage's exit point.
class FloatStorage : public QueueStationBase, public IAfterCheckOutMachine {
public:
    static constexpr int kServedDelayMs = 100;
    static constexpr float kHeadDistance = 0.1f;

    engine::GameObject* targetPos = nullptr;   // centre of the line
    engine::GameObject* disposePos = nullptr;  // where a served guest walks before it is removed
    int offsetQueue = -1;                      // side of the next guest's first walk; kept across levels

    FloatStorage();

    void TakeCustomer(CustomerController& guest) override;
    void CompleteWork() override;
    // After-wait handler: out of both lists, stage Done.
    void RemoveCustomerFromQueue(CustomerController& guest) override;
    bool HasWaitingCustomer(int id) { return HasCustomer(id); }
    engine::Vec3 Centre() const;

protected:
    engine::Vec3 PlaceOf(int k, const engine::GameObject& guest) const override;
    bool UpkeepStepDue() override;
    bool HeadAtPlace(CustomerController& head) const override;
    bool HeadMayAnnounce(CustomerController&) const override { return !waitingCustomers.empty(); }
    void TurnHead(CustomerController& head) override;

private:
    bool checkStep_ = true;
};

}  // namespace game
