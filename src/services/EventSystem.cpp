/*
 * Looks through the event systems the engine finds and stops at the first enabled one; a null
 * `except` leaves none out.
 */
#include "services/EventSystem.h"

#include "engine/Engine.h"

namespace game {

bool EventSystem::OtherEnabledExists(const EventSystem* except) {
    for (auto* e : engine::Engine::current().findObjectsOfType<EventSystem>())
        if (e != except && e->isActiveAndEnabled()) return true;
    return false;
}

}  // namespace game
