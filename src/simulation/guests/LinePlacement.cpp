#include "simulation/guests/LinePlacement.h"

#include <bit>

#include "engine/world/NavAgent.h"
#include "engine/world/NavMesh.h"

namespace game {

namespace {
// Bit for bit, so that 0 and -0 (or two NaNs of other payloads) are told apart.
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool sameBits(const engine::Vec3& a, const engine::Vec3& b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}
}  // namespace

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
    if (!target.setDestination(walkable)) {
        *this = {};
        return;
    }
    agent = &target;
    destination = target.destination();
    snapRadius = target.snapRadius();
    areasGeneration = generation;
}

// The mesh's version counts from 0; a record's generation 0 stands for none recorded.
uint64_t LinePlacement::AreasGeneration(engine::NavAgent& target) { return target.mesh().areasVersion() + 1; }

}  // namespace game
