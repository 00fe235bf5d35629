#pragma once
#include <optional>
#include <string>

#include "backend/timers/TavriDuration.h"
#include "engine/Clock.h"

namespace backend {

// A timer that adds back the time spent away while a full-screen ad held the focus.
class TavriAdTimeDuration : public TavriDuration {
public:
    using TavriDuration::TavriDuration;

    void OnApplicationPause(bool paused) override;
    // The manual mark raised before a full-screen ad.
    void MarkApplicationPause();
    void CaculaTimePause();
    void StartPause();
    static engine::SystemTime GetCurrentTime();  // local wall-clock now

    bool IsMarkApplicationPause() const { return isMarkApplicationPause; }

protected:
    bool isApplicationPaused = false;
    bool isMarkApplicationPause = false;
    std::optional<engine::SystemTime> timeStartPause;  // none: no pause start
    int totalPauseTime = 0;
};

}  // namespace backend
