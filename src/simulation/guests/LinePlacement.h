#pragma once
#include <cstdint>

#include "engine/util/Math.h"

namespace engine {
class NavAgent;
}  // namespace engine

namespace game {

// Where a line last sent an agent: the place asked for, its walkable point, and the destination the
// agent took from that point with the snap radius and walkable areas (by their generation) it had then.
// One record serves one caller, which snaps its places with one radius.
struct LinePlacement {
    const engine::NavAgent* agent = nullptr;
    engine::Vec3 place;
    engine::Vec3 walkable;
    engine::Vec3 destination;
    float snapRadius = 0;
    uint64_t areasGeneration = 0;  // 0: nothing recorded

    // The agent took the walkable point of this place on the areas of this generation and still walks
    // there, or rests on it: sent there again, it would only arrive where it stands.
    bool Holds(const engine::NavAgent& target, const engine::Vec3& at, uint64_t generation) const;
    // Sends the agent to the walkable point of the place (snapped within `radius` on the agent's mesh)
    // unless it holds the place. The point is snapped again only for another place, agent or generation;
    // the agent is told only when that would change its path: another destination, another snap
    // radius, or no path while it is not resting on it.
    void Send(engine::NavAgent& target, const engine::Vec3& at, float radius, uint64_t generation);
    // The generation of the walkable areas of the agent's mesh, as a record counts them (from 1).
    static uint64_t AreasGeneration(engine::NavAgent& target);
};

}  // namespace game
