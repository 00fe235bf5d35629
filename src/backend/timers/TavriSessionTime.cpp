#include "backend/timers/TavriSessionTime.h"

#include "engine/PerEngine.h"
#include "engine/storage/Prefs.h"

namespace backend {

TavriSessionTime& TavriSessionTime::GetInstance() { return engine::PerEngine<TavriSessionTime>::Get(); }


void TavriSessionTime::OnLoadGame() {
    TavriDuration::OnLoadGame();
    Restart();
}

void TavriSessionTime::Restart() {
    auto& t = GetInstance();
    t.RemoveKey(kKey);
    Start();
}

void TavriSessionTime::Start() { GetInstance().TavriDuration::Start(kKey); }

int TavriSessionTime::GetDuration() {
    auto& t = GetInstance();
    int seconds = t.TavriDuration::GetDuration(kKey) + t.totalPauseTime;
    t.totalPauseTime = 0;
    t.RemoveKey(kKey);
    return seconds;
}

bool TavriSessionTime::IsFirstSessionTime() {
    auto& prefs = engine::Prefs::get();
    if (prefs.hasKey(kFirstSessionKey)) return false;
    prefs.setInt(kFirstSessionKey, 0);
    prefs.save();
    return true;
}

}  // namespace backend
