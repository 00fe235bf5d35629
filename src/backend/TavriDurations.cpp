/*
 * Passes load, pause, resume and quit on to the seven duration singletons, so callers need not
 * know them one by one. Loading comes first, as it brings back the saved seconds that later calls
 * build on. Marks set by hand take a narrower path than real pauses and reach only the total play
 * time and the session time.
 */
#include "backend/TavriDurations.h"

#include "backend/DurationWatcher.h"
#include "backend/SingleDurationWatcher.h"
#include "backend/TavriLevelDuration.h"
#include "backend/TavriLevelMiniGameDuration.h"
#include "backend/TavriSessionTime.h"
#include "backend/TavriTaskQuestDuration.h"
#include "backend/TavriTotalTimePlay.h"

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

// In the base timer, true banks the running seconds and saves them, while false starts a new
// stretch for each listed key.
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

// Only the total play time is told of the manual resume; it then works out the pause unless the
// application itself is still paused.
void TavriDurations::OnApplicationResume() { TavriTotalTimePlay::GetInstance().OnApplicationResume(); }

}  // namespace backend
