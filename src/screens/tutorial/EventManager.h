#pragma once
#include <memory>
#include <vector>

#include "engine/Singleton.h"
#include "screens/tutorial/GameEvent.h"

namespace game {

// The registry of tutorial events; it survives scene changes. Events are armed only when
// InitiateGameEvent is called; the very first run resets every event once.
class EventManager : public engine::Singleton<EventManager> {
public:
    static constexpr const char* kFirstTimeKey = "FirstTimeInitGameEvent";

    std::vector<std::shared_ptr<GameEvent>> registerEvents;
    bool hasInit = false;

    void InitiateGameEvent();
    void UnRegisterGameEvent();
    void LoadData();
    void SaveData();
    void RegisterGameEvent();
    void ResetData();

    void onDestroy() override;

protected:
    void onRegistered() override;
};

}  // namespace game
