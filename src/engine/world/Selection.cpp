/*
 * Finds the accepting selectable under a point by scanning them all on each call, then taps it or
 * counts a miss.
 */
#include "engine/world/Selection.h"

#include "engine/Engine.h"
#include "engine/world/Selectable.h"

namespace engine {

Selection& Selection::get() { return Engine::current().service<Selection>(); }

Selectable* Selection::selectableAt(const Vec3& point) const {
    Selectable* best = nullptr;
    float bestDistance = 0;
    for (auto* s : engine_.findObjectsOfType<Selectable>()) {
        if (!s->accepts() || !s->contains(point)) continue;
        float d = s->distanceTo(point);
        // The strict comparison keeps the first one found on a tie. Distances run to centres: at
        // 0.4 from one and 0.3 from another, the second wins.
        if (!best || d < bestDistance) {
            best = s;
            bestDistance = d;
        }
    }
    return best;
}

void Selection::tapAt(const Vec3& point) {
    engine_.injectPress([this, point] { tapAtNow(point); });
}

Selectable* Selection::tapAtNow(const Vec3& point) {
    Selectable* s = selectableAt(point);
    if (!s) {
        ++missed_;
        return nullptr;
    }
    s->tapNow();
    return s;
}

}  // namespace engine
