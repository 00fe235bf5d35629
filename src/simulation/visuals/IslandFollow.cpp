/*
 * Shifts its object sideways with the island: at ratio 0.5, an offset of 160 is clamped to 100 and
 * gives 50.
 */
#include "simulation/visuals/IslandFollow.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace game {

void IslandFollow::OnScrollValueChanged(engine::Vec3 /*value*/) {
    auto* target = island.get();
    if (!target) return;
    float x = std::clamp(target->transform().localPosition.x, -kClamp, kClamp);
    transform().localPosition = {x * followRatio, 0, transform().localPosition.z};
}

}  // namespace game
