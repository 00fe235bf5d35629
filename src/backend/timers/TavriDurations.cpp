#include "backend/timers/TavriDurations.h"

#include "backend/timers/DurationWatcher.h"
#include "backend/timers/SingleDurationWatcher.h"
#include "backend/timers/TavriLevelDuration.h"
#include "backend/timers/TavriLevelMiniGameDuration.h"
#include "backend/timers/TavriSessionTime.h"
#include "backend/timers/TavriTaskQuestDuration.h"
#include "backend/timers/TavriTotalTimePlay.h"

namespace backend {

void TavriDurations::LoadAll() {
    TavriTotalTimePlay::GetInstance().OnLoadGame();
    TavriTaskQuestDuration::GetInstance().OnLoadGame();
    TavriLevelDuration::GetInstance().OnLoadGame();
    TavriLevelMiniGameDuration::GetInstance().OnLoadGame();
    TavriSessionTime::GetInstance().OnLoadGame();
    DurationWatcher::GetInstance().OnLoadGame();
    SingleDurationWatcher::GetInstance().OnLoadGame();
}

void TavriDurations::PauseAll(bool paused) {
    TavriLevelDuration::GetInstance().OnApplicationPause(paused);
    TavriLevelMiniGameDuration::GetInstance().OnApplicationPause(paused);
    TavriTaskQuestDuration::GetInstance().OnApplicationPause(paused);
    TavriSessionTime::GetInstance().OnApplicationPause(paused);
    DurationWatcher::GetInstance().OnApplicationPause(paused);
    SingleDurationWatcher::GetInstance().OnApplicationPause(paused);
    TavriTotalTimePlay::GetInstance().OnApplicationPause(paused);
}

void TavriDurations::QuitAll() {
    TavriLevelDuration::GetInstance().OnApplicationQuit();
    TavriLevelMiniGameDuration::GetInstance().OnApplicationQuit();
    TavriTaskQuestDuration::GetInstance().OnApplicationQuit();
    TavriSessionTime::GetInstance().OnApplicationQuit();
    DurationWatcher::GetInstance().OnApplicationQuit();
    TavriTotalTimePlay::GetInstance().OnApplicationQuit();
    SingleDurationWatcher::GetInstance().OnApplicationQuit();
}

void TavriDurations::MarkApplicationPause() {
    TavriTotalTimePlay::GetInstance().MarkApplicationPause();
    TavriSessionTime::GetInstance().MarkApplicationPause();
}

void TavriDurations::OnApplicationResume() { TavriTotalTimePlay::GetInstance().OnApplicationResume(); }

}  // namespace backend
