/*
 * Keeps the registered game events across scenes and drives their loading, saving and
 * registration; InitiateGameEvent does its work only once per manager.
 */
#include "screens/tutorial/EventManager.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/storage/Prefs.h"

namespace game {

void EventManager::onRegistered() {
    engine::Engine::current().dontDestroyOnLoad(gameObject());
    auto& prefs = engine::Prefs::get();
    // The stored flag limits the reset to the first launch, so later launches keep event progress.
    if (prefs.getInt(kFirstTimeKey, 0) != 0) return;
    for (auto& event : registerEvents)
        if (event) event->Reset();
    prefs.setInt(kFirstTimeKey, 1);
}

void EventManager::onDestroy() {
    for (auto& event : registerEvents)
        if (event && event->IsRegistered()) event->UnRegister();
}

void EventManager::InitiateGameEvent() {
    if (hasInit) return;
    hasInit = true;
    // Old registrations go first to avoid doubles, and loading precedes registering because
    // completed events are skipped there.
    UnRegisterGameEvent();
    LoadData();
    RegisterGameEvent();
}

void EventManager::UnRegisterGameEvent() {
    for (auto& event : registerEvents)
        if (event) event->UnRegister();
}

void EventManager::LoadData() {
    for (auto& event : registerEvents)
        if (event) event->Load();
}

void EventManager::SaveData() {
    for (auto& event : registerEvents)
        if (event) event->Save();
}

void EventManager::RegisterGameEvent() {
    for (auto& event : registerEvents)
        if (event && !event->isCompleted) event->Register();
}

void EventManager::ResetData() {
    for (auto& event : registerEvents)
        if (event) event->isCompleted = false;
    // Saving comes before loading so that the cleared flags, not the old ones, are read back.
    SaveData();
    LoadData();
    RegisterGameEvent();
}

}  // namespace game
