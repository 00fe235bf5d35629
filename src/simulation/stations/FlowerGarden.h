#pragma once
#include "simulation/stations/QueueStationBase.h"

namespace game {

// Between taking a room and the first order: the clerk's timed work gives the first waiting guest
// a flower, which joins its completed orders; the guest then goes to its table.
class FlowerGarden : public QueueStationBase, public IPreOrderMachine {
public:
    static constexpr int kServedDelayMs = 100;
    static constexpr int kReleaseDelayMs = 100;

    FlowerGarden();

    void TakeCustomer(CustomerController& guest) override;
    void CompleteWork() override;
    // After-wait handler: out of both lists, and the guest moves on to its table 100 ms later.
    void RemoveCustomerFromQueue(CustomerController& guest) override;
    bool HasWaitingCustomer(int id) { return HasCustomer(id); }

protected:
    bool HeadMayAnnounce(CustomerController& head) const override;
    void TurnHead(CustomerController& head) override;
};

}  // namespace game
