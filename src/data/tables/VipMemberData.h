#pragma once
#include <string>

#include "engine/Singleton.h"

namespace game {

// The recurring VIP sale window.
class VipMemberData : public engine::Singleton<VipMemberData> {
public:
    static constexpr const char* kStartKey = "TimeStartSale_VipMember";

    double deltaTimeSale = 604800;  // from one window's start to the next
    double timeSaleOff = 172800;    // length of a window
    double timeCountDown = 0;       // seconds left in the running window

    // Opens a new window (and answers true) when the last one started more than deltaTimeSale
    // ago; otherwise true while the current window runs.
    bool CheckSaleOff();
    bool CheckSaleOff(double now);
    std::string timeStartSale() const;
    void SetTimeStartSale(const std::string& stamp);
    // The stored start as a number; an unreadable text reads as 0, one after now is stored as now.
    double StartStamp() const;
    bool IsCountingDown() const { return countdown_.running(); }

protected:
    void onRegistered() override;

private:
    engine::Routine countdown();
    void ensureCountdown();
    engine::RoutineHandle countdown_;
    bool ending_ = false;  // the countdown reached 0 and checks the window once more
};

}  // namespace game
