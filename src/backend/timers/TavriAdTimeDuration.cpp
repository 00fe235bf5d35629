#include "backend/timers/TavriAdTimeDuration.h"

#include <chrono>

#include "engine/Engine.h"

namespace backend {

engine::SystemTime TavriAdTimeDuration::GetCurrentTime() { return engine::Time::wall().localNow(); }

void TavriAdTimeDuration::OnApplicationPause(bool paused) {
    isApplicationPaused = paused;
    TavriDuration::OnApplicationPause(paused);
    if (paused && isMarkApplicationPause) {
        timeStartPause = GetCurrentTime();
        isMarkApplicationPause = false;
    } else if (!paused && !isMarkApplicationPause) {
        CaculaTimePause();
    }
}

void TavriAdTimeDuration::MarkApplicationPause() {
    isMarkApplicationPause = true;
    if (isApplicationPaused) {
        timeStartPause = GetCurrentTime();
        isMarkApplicationPause = false;
    }
}

void TavriAdTimeDuration::CaculaTimePause() {
    if (!timeStartPause) return;
    auto away = std::chrono::duration_cast<std::chrono::seconds>(GetCurrentTime() - *timeStartPause).count();
    if (away > 0) totalPauseTime += static_cast<int>(away);
    timeStartPause.reset();
}

void TavriAdTimeDuration::StartPause() {
    timeStartPause = GetCurrentTime();
    isMarkApplicationPause = false;
}

}  // namespace backend
