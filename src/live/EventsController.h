#pragma once
#include <vector>

#include "data/GameData.h"
#include "engine/Singleton.h"
#include "engine/Task.h"

namespace game {

// The registry of timed events and their saved progress.
class EventsController : public engine::Singleton<EventsController> {
public:
    // Adopts the saved list itself (no copy), sorts out the active events, then enables every
    // child object of the registry.
    void InitializeEventController(std::vector<EventProgress>& savedProgresses);

    EventProgress* GetEventProgressById(int id) const;
    // Now is before the end of that event's lifetime; the progress must exist.
    bool HasTime(int id) const;
    // After 34 ms, rebuilds the lists of active and outdated events.
    engine::Task<void> ConfirmActiveEvents();

    bool IsInitialized() const { return progresses_ != nullptr; }
    const std::vector<EventProgress*>& ActiveEvents() const { return active_; }
    const std::vector<EventProgress*>& OutdatedEvents() const { return outdated_; }

private:
    void rebuildLists();
    std::vector<EventProgress>* progresses_ = nullptr;
    std::vector<EventProgress*> active_;
    std::vector<EventProgress*> outdated_;
};

}  // namespace game
