#pragma once

namespace game {

// One timed event's implementation; every implementation receives every call and keeps to the
// event ids it owns.
class IEventController {
public:
    virtual ~IEventController() = default;
    // Starts the event when its trigger has just happened.
    virtual void InitEvent() = 0;
    // Shows advance notices.
    virtual void SilentSpawnNotification() = 0;
    // The lobby pass of one event id: its panel when due, its end when its time is over.
    virtual void SilentSpawn(int eventId) = 0;
    // At the start of a level.
    virtual void GameplaySpawn(int eventId) = 0;
};

}  // namespace game
