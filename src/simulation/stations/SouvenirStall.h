#pragma once
#include "simulation/stations/QueueStationBase.h"

namespace game {

class SouvenirRefillMachine;

// Between the last order and the check-out line: a stall with a limited stock of souvenirs, refilled
// at its refill point; each sale adds a souvenir to the guest's completed orders.
class SouvenirStall : public QueueStationBase, public IAfterOrderMachine, public IRefillMachine {
public:
    static constexpr int kServedDelayMs = 1333;

    engine::GameObject* items = nullptr;  // one child per souvenir on display
    SouvenirRefillMachine* refiller = nullptr;
    std::vector<engine::Weak<CustomerController>> pendingCheckOutCustomers;
    int itemMax = 6;
    int itemLeft = 0;

    SouvenirStall();

    void TakeCustomer(CustomerController& guest) override;
    void CompleteWork() override;
    void Refill(int itemId) override;
    int ItemId() const override { return itemId; }
    // After-wait handler: stage PreCheckOut, out of the line, and on to the desk at the next upkeep step.
    void RemoveCustomerFromQueue(CustomerController& guest) override;

    bool CanProcessWork(int id);
    void CompleteTakingCustomer(CustomerController& guest);
    void OnSelectAfterOrderMachine();
    // Souvenirs shown on the display.
    int ShownItems() const;

protected:
    void OnSelectStation() override;
    bool WorkNeeded() override { return CanProcessWork(0); }
    bool HeadMayAnnounce(CustomerController&) const override { return true; }
    void AfterUpkeepStep() override;
    void OnLevelEnd() override;
    void OnInitAlways() override;
    void OnInitUnlocked(const MachineData& data, int level) override;

private:
    void ShowItems(bool shown);
};

}  // namespace game
