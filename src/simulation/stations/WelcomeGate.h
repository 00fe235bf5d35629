#pragma once
#include "simulation/stations/QueueStationBase.h"

namespace game {

class MecanimAnimationController;

// A gate before the check-in line: the clerk's timed work opens it for some seconds, and every
// waiting guest that reaches the head place while it is open passes, pays and goes to the desk.
class WelcomeGate : public QueueStationBase, public IPreCheckInMachine {
public:
    static constexpr int kServedDelayMs = 1300;
    static constexpr int kLikeDelayMs = 100;
    static constexpr int kDeskDelayMs = 1233;

    RoundClockController* activeClock = nullptr;
    MecanimAnimationController* gate = nullptr;
    float timeLeft = -1;
    float timeActiveMax = 0;

    void TakeCustomer(CustomerController& guest) override;
    void CompleteWork() override;
    void update() override;

    bool IsOpen() const { return timeLeft > 0; }
    // Pays for one passing guest and hands it on to the desk.
    void CompleteTakingCustomer(CustomerController& guest);

protected:
    void OnSelectStation() override;
    bool WorkNeeded() override { return true; }
    bool HeadMayAnnounce(CustomerController& head) const override;
    bool HandleHead(CustomerController& head) override;
    void OnLevelEnd() override;
    void OnInitAlways() override;
    void OnInitUnlocked(const MachineData& data, int level) override;

private:
    void PlayGate(const char* anim);
};

}  // namespace game
