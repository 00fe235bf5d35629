#pragma once
#include <memory>
#include <string>

#include "backend/timers/TavriAdTimeDuration.h"

namespace backend {

// The session timer behind the session-time report; a report ends the session.
class TavriSessionTime : public TavriAdTimeDuration {
public:
    static constexpr const char* kKey = "session_time";
    static constexpr const char* kFirstSessionKey = "is_first_session_time";

    TavriSessionTime() : TavriAdTimeDuration("TavriSessionTime", TavriDurationMode::SingleKey, false) {}
    using TavriDuration::GetDuration;
    using TavriDuration::Start;
    static TavriSessionTime& GetInstance();

    void OnLoadGame() override;
    static void Restart();
    static void Start();
    // The session's seconds plus ad time; ends the session.
    static int GetDuration();
    // True only the first time it is ever asked on the device.
    static bool IsFirstSessionTime();
};

}  // namespace backend
