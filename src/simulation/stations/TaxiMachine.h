#pragma once
#include <string>

#include "simulation/stations/QueueStationBase.h"

namespace game {

class Taxi;

// After check-out: guests line up for a ride; a served guest pays the ride's reward, a taxi
// drives up to the stop, the guest walks there and boards, and the taxi drives away.
class TaxiMachine : public QueueStationBase, public IAfterCheckOutMachine {
public:
    static constexpr int kServedDelayMs = 100;

    std::string taxiPrefab;  // template with a Taxi; a plain taxi is made when it is not registered
    engine::GameObject* taxiWaitPos = nullptr;
    engine::GameObject* spawnPoint = nullptr;
    engine::GameObject* finalPoint = nullptr;
    float taxiSpeed = 5;  // speed of the plain taxi

    TaxiMachine();

    void TakeCustomer(CustomerController& guest) override;
    void CompleteWork() override;
    // After-wait handler: out of both lists, stage Done.
    void RemoveCustomerFromQueue(CustomerController& guest) override;
    bool HasWaitingCustomer(int id) { return HasCustomer(id); }

protected:
    bool HeadMayAnnounce(CustomerController& head) const override;
    void TurnHead(CustomerController& head) override;
    void AfterAnnounce(CustomerController& head) override;
    void OnInitAlways() override;

private:
    Taxi* SpawnTaxi(CustomerController& guest);
};

}  // namespace game
