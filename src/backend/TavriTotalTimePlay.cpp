/*
 * Extends the keyed timer with one lasting key for total play time, into which separately gathered
 * pause seconds are folded on reading.
 */
#include "backend/TavriTotalTimePlay.h"

namespace backend {

std::unique_ptr<TavriTotalTimePlay>& TavriTotalTimePlay::slot() {
    static std::unique_ptr<TavriTotalTimePlay> instance;
    return instance;
}

TavriTotalTimePlay& TavriTotalTimePlay::GetInstance() {
    auto& p = slot();
    if (!p) p = std::make_unique<TavriTotalTimePlay>();
    return *p;
}

void TavriTotalTimePlay::ResetInstance() { slot().reset(); }

void TavriTotalTimePlay::OnLoadGame() {
    TavriDuration::OnLoadGame();
    // Start() would zero the bank, so it runs only when loading brought no such key.
    if (!Exist(kKey)) Start(kKey);
}

int TavriTotalTimePlay::GetDuration(const std::string& key) {
    int seconds = TavriDuration::GetDuration(key);
    if (key == kKey) {
        // Reading 100 with 20 pending gives 120, banks it and clears the 20, so the next read
        // cannot add them again.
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
