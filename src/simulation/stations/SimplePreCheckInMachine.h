#pragma once
#include "simulation/stations/QueueStationBase.h"

namespace game {

// The station a guest visits before the check-in line: the clerk's timed work serves the first
// waiting guest, who pays the station's item and goes on to the desk.
class SimplePreCheckInMachine : public QueueStationBase, public IPreCheckInMachine {
public:
    static constexpr int kServedDelayMs = 1300;
    static constexpr int kLikeDelayMs = 100;
    static constexpr int kDeskDelayMs = 1233;

    void TakeCustomer(CustomerController& guest) override;
    void CompleteWork() override;

protected:
    bool HeadMayAnnounce(CustomerController& head) const override;
};

}  // namespace game
