/*
 * Remembers where an agent was last sent, so a caller can ask for the same place every frame
 * without restarting its path. Send snaps and records; Holds decides whether the record still
 * stands.
 */
#include "simulation/guests/LinePlacement.h"

#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"

namespace game {

using engine::sameBits;

bool LinePlacement::Holds(const engine::NavAgent& target, const engine::Vec3& at, uint64_t generation) const {
    return agent == &target && areasGeneration == generation && sameBits(place, at) &&
           sameBits(target.destination(), destination) && sameBits(target.snapRadius(), snapRadius) &&
           (target.hasPath() || target.restsOn(destination));
}

void LinePlacement::Send(engine::NavAgent& target, const engine::Vec3& at, float radius, uint64_t generation) {
    if (agent != &target || areasGeneration != generation || !sameBits(place, at)) {
        *this = {};
        auto point = target.mesh().nearestWalkablePoint(at, radius);
        if (!point) return;
        place = at;
        walkable = *point;
    } else if (Holds(target, at, generation)) {
        return;
    }
    // Reached with a fresh point, or with the kept one when the agent was redirected or lost its
    // path.
    if (!target.setDestination(walkable)) {
        *this = {};
        return;
    }
    agent = &target;
    // Read back from the agent, because Holds compares with what the agent reports, not with the
    // point it was given.
    destination = target.destination();
    snapRadius = target.snapRadius();
    areasGeneration = generation;
}

// The mesh's version counts from 0; a record's generation 0 stands for none recorded.
uint64_t LinePlacement::AreasGeneration(engine::NavAgent& target) { return target.mesh().areasVersion() + 1; }

}  // namespace game
