#include "engine/world/NavMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/world/NavAgent.h"
#include "engine/world/Trigger.h"

namespace engine {

NavRect NavRect::fromCorners(float x0, float y0, float x1, float y1) {
    return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

Vec3 NavRect::closestPoint(const Vec3& p) const {
    return {std::clamp(p.x, minX, maxX), std::clamp(p.y, minY, maxY), p.z};
}

NavMesh::NavMesh(Engine& engine) : engine_(engine) {
    hook_ = engine_.addFrameHook(FramePhase::Navigation, [this] { tick(); });
}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::get() { return Engine::current().service<NavMesh>(); }

void NavMesh::setAreas(std::vector<NavRect> areas) {
    areas_.clear();
    for (auto& a : areas) addArea(a);
}

void NavMesh::addArea(const NavRect& a) {
    if (!std::isfinite(a.minX) || !std::isfinite(a.minY) || !std::isfinite(a.maxX) || !std::isfinite(a.maxY)) return;
    areas_.push_back(NavRect::fromCorners(a.minX, a.minY, a.maxX, a.maxY));
}

bool NavMesh::isWalkable(const Vec3& p) const {
    return std::any_of(areas_.begin(), areas_.end(), [&](const NavRect& r) { return r.contains(p); });
}

std::optional<Vec3> NavMesh::nearestWalkablePoint(const Vec3& p, float radius) const {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || std::isnan(radius) || radius < 0) return std::nullopt;
    // A walkable point is its own nearest, at distance 0 from the first area holding it (any area
    // that does not hold it is farther).
    for (auto& r : areas_)
        if (r.contains(p)) return r.closestPoint(p);
    std::optional<Vec3> best;
    float bestDistance = 0;
    for (auto& r : areas_) {
        Vec3 q = r.closestPoint(p);
        float d = std::hypot(q.x - p.x, q.y - p.y);
        if (d > radius) continue;
        if (!best || d < bestDistance) {
            best = q;
            bestDistance = d;
        }
    }
    return best;
}

void NavMesh::addAgent(NavAgent& agent) {
    removeAgent(agent);
    agents_.emplace_back(agent);
}

void NavMesh::removeAgent(const NavAgent& agent) {
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                                 [&](const Weak<NavAgent>& w) { return !w.exists() || w.get() == &agent; }),
                  agents_.end());
}

void NavMesh::addTrigger(Trigger& trigger) {
    removeTrigger(trigger);
    triggers_.emplace_back(trigger);
}

void NavMesh::removeTrigger(const Trigger& trigger) {
    // Its contacts end at the next navigation phase.
    triggers_.erase(std::remove_if(triggers_.begin(), triggers_.end(),
                                   [&](const Weak<Trigger>& w) { return !w.exists() || w.get() == &trigger; }),
                    triggers_.end());
}

bool NavMesh::touching(const Trigger& a, const Trigger& b) const {
    // A contact's sides are its raw pointers while they live: compared first, then looked at.
    return std::any_of(contacts_.begin(), contacts_.end(), [&](const Contact& c) {
        const bool same = (c.rawA == &a && c.rawB == &b) || (c.rawA == &b && c.rawB == &a);
        return same && c.a.get() && c.b.get();
    });
}

void NavMesh::tick() {
    moveAgents();
    updateTriggers();
}

void NavMesh::moveAgents() {
    double dt = engine_.clocks().deltaTime;
    // The agents listed when the pass starts; those added meanwhile move from the next one.
    moving_.assign(agents_.begin(), agents_.end());
    for (auto& w : moving_)
        if (NavAgent* a = w.get(); a && a->isActiveAndEnabled()) a->advance(dt);
    moving_.clear();
}

namespace {
bool live(const Weak<Trigger>& w) {
    Trigger* t = w.get();
    return t && t->isActiveAndEnabled();
}
}  // namespace

const NavMesh::Sphere& NavMesh::sphere(size_t index) {
    Sphere& s = spheres_[index];
    if (s.measuredAt != generation_) s = {live_[index]->center(), live_[index]->radius(), generation_, s.changed};
    return s;
}

bool NavMesh::kept(const Trigger& t, const Sphere& s) const {
    return t.navPass_ == pass_ - 1 && t.navCenter_.x == s.center.x && t.navCenter_.y == s.center.y &&
           t.navRadius_ == s.radius;
}

void NavMesh::updateTriggers() {
    ++pass_;
    // Exits: a contact ends when either side left, or was deactivated or destroyed.
    previous_.swap(contacts_);
    contacts_.clear();
    ended_.clear();
    for (auto& c : previous_) {
        bool a = live(c.a), b = live(c.b);
        if (a && b && c.a->overlaps(*c.b)) contacts_.push_back(std::move(c));
        else ended_.push_back(std::move(c));
    }
    previous_.clear();
    // A pair of triggers live in the last pass, whose spheres are as they were then, needs no look
    // while no contact began in the last pass nor ended in this one: the last pass saw the pair
    // as it stands, and listed its contact if they touch.
    bool everyPair = enteredLastPass_ || !ended_.empty();
    enteredLastPass_ = false;
    for (auto& c : ended_) {
        // The other side is passed while its memory lives (also when it is being destroyed), else null.
        Trigger* a = c.a.exists() ? c.rawA : nullptr;
        Trigger* b = c.b.exists() ? c.rawB : nullptr;
        if (live(c.a)) a->notifyExit(b, c.rawB);
        if (live(c.b)) b->notifyExit(a, c.rawA);
    }
    ended_.clear();
    // Enters: each new overlapping pair once.
    live_.clear();
    for (auto& w : triggers_)
        if (live(w)) live_.push_back(w.get());
    ++generation_;
    spheres_.clear();
    for (Trigger* t : live_) {
        Sphere s{t->center(), t->radius(), generation_, false};
        s.changed = !kept(*t, s);
        spheres_.push_back(s);
        t->navPass_ = pass_;
        t->navCenter_ = s.center;
        t->navRadius_ = s.radius;
    }
    for (size_t i = 0; i < live_.size(); ++i)
        for (size_t j = i + 1; j < live_.size(); ++j) {
            if (!everyPair && !spheres_[i].changed && !spheres_[j].changed) continue;
            Trigger* a = live_[i];
            Trigger* b = live_[j];
            const Sphere sa = sphere(i);
            const Sphere sb = sphere(j);
            if (!Trigger::overlaps(sa.center, sa.radius, sb.center, sb.radius) || touching(*a, *b)) continue;
            contacts_.push_back({Weak<Trigger>(a), Weak<Trigger>(b), a, b});
            Weak<Trigger> wa(a), wb(b);
            if (live(wa) && live(wb)) a->notifyEnter(b);
            if (live(wa) && live(wb)) b->notifyEnter(a);
            ++generation_;
            // The listeners may have moved or resized triggers: the rest of this pass looks at every
            // pair, and so does the next.
            everyPair = true;
            enteredLastPass_ = true;
        }
}

}  // namespace engine
