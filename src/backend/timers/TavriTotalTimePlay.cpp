/*
 * Reads play time as the base duration plus a pending pause total.
 */
#include "backend/timers/TavriTotalTimePlay.h"

#include "engine/PerEngine.h"

namespace backend {

TavriTotalTimePlay& TavriTotalTimePlay::GetInstance() { return engine::PerEngine<TavriTotalTimePlay>::Get(); }


void TavriTotalTimePlay::OnLoadGame() {
    TavriDuration::OnLoadGame();
    if (!Exist(kKey)) Start(kKey);
}

int TavriTotalTimePlay::GetDuration(const std::string& key) {
    int seconds = TavriDuration::GetDuration(key);
    if (key == kKey) {
        // The pause seconds are zeroed once added, so the next read does not add them again: 100
        // plus 30 gives 130.
        seconds += totalPauseTime;
        totalPauseTime = 0;
        Set(key, seconds);
    }
    return seconds;
}

void TavriTotalTimePlay::OnApplicationResume() {
    isMarkApplicationPause = false;
    if (!isApplicationPaused) CaculaTimePause();
}

}  // namespace backend
