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
    clear();
    for (auto& a : areas) addArea(a);
}

void NavMesh::addArea(const NavRect& a) {
    if (!std::isfinite(a.minX) || !std::isfinite(a.minY) || !std::isfinite(a.maxX) || !std::isfinite(a.maxY)) return;
    areas_.push_back(NavRect::fromCorners(a.minX, a.minY, a.maxX, a.maxY));
    ++areasVersion_;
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
    return nearestOffAreas(p, radius);
}

std::optional<Vec3> NavMesh::nearestOffAreas(const Vec3& p, float radius) const {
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
    keepMovingList();
    agents_.emplace_back(agent);
}

void NavMesh::removeAgent(const NavAgent& agent) {
    keepMovingList();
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
    // The agents listed when the pass starts; those added meanwhile move from the next one. The list
    // is walked in place until it changes, and from then on in the copy taken before the change.
    moving_.clear();
    movingInPlace_ = true;
    const size_t n = agents_.size();
    for (size_t i = 0; i < n; ++i)
        if (NavAgent* a = (movingInPlace_ ? agents_[i] : moving_[i]).get(); a && a->isActiveAndEnabled()) a->advance(dt);
    movingInPlace_ = false;
    moving_.clear();
}

void NavMesh::keepMovingList() {
    if (!movingInPlace_) return;
    moving_.assign(agents_.begin(), agents_.end());
    movingInPlace_ = false;
}

namespace {
bool live(const Weak<Trigger>& w) {
    Trigger* t = w.get();
    return t && t->isActiveAndEnabled();
}
}  // namespace

const NavMesh::Live& NavMesh::measured(size_t index) {
    Live& l = live_[index];
    if (l.measuredAt != generation_) {
        l.center = l.trigger->center();
        l.radius = l.trigger->radius();
        l.measuredAt = generation_;
    }
    return l;
}

bool NavMesh::kept(const Trigger& t, const Live& l) const {
    const Trigger::NavRecord& r = t.navRecords_[(pass_ - 1) % 2];
    return r.pass == pass_ - 1 && r.center.x == l.center.x && r.center.y == l.center.y && r.radius == l.radius;
}

bool NavMesh::measureLive() {
    live_.clear();
    bool changed = false;
    size_t n = 0;
    for (auto& w : triggers_) {
        Trigger* t = w.get();
        if (!t || !t->isActiveAndEnabled()) continue;
        Live& l = live_.emplace_back(Live{t, t->center(), t->radius(), generation_, false});
        l.changed = !kept(*t, l);
        changed = changed || l.changed;
        t->navRecords_[pass_ % 2] = {pass_, l.center, l.radius, n++};
    }
    return changed;
}

void NavMesh::unrecord() {
    for (const Live& l : live_) l.trigger->navRecords_[pass_ % 2].pass = 0;
}

bool NavMesh::holds(const Contact& c) const {
    // A side measured live by this pass is still as measured; any other is looked at afresh.
    const Trigger::NavRecord* ra = c.a.exists() ? &c.rawA->navRecords_[pass_ % 2] : nullptr;
    const Trigger::NavRecord* rb = c.b.exists() ? &c.rawB->navRecords_[pass_ % 2] : nullptr;
    if (ra && rb && ra->pass == pass_ && rb->pass == pass_) {
        const Live& a = live_[ra->slot];
        const Live& b = live_[rb->slot];
        return Trigger::overlaps(a.center, a.radius, b.center, b.radius);
    }
    Trigger* a = c.a.get();
    Trigger* b = c.b.get();
    return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled() && a->overlaps(*b);
}

void NavMesh::updateTriggers() {
    ++pass_;
    // The live triggers as they stand before any listener runs: what the exits look at, and, when
    // no contact ends, what the enters look at too.
    ++generation_;
    bool changed = measureLive();
    // Exits: a contact ends when either side left, or was deactivated or destroyed. The contacts
    // that hold stay where they are, in their order.
    ended_.clear();
    size_t held = 0;
    for (size_t i = 0; i < contacts_.size(); ++i) {
        if (!holds(contacts_[i])) ended_.push_back(std::move(contacts_[i]));
        else if (held++ != i) contacts_[held - 1] = std::move(contacts_[i]);
    }
    contacts_.erase(contacts_.begin() + static_cast<std::ptrdiff_t>(held), contacts_.end());
    // A pair of triggers live in the last pass, whose spheres are as they were then, needs no look
    // while no contact began in the last pass nor ended in this one: the last pass saw the pair
    // as it stands, and listed its contact if they touch.
    const bool everyPair = enteredLastPass_ || !ended_.empty();
    enteredLastPass_ = false;
    if (!ended_.empty()) {
        // The exit listeners may move, add or remove triggers: the enters measure again, against
        // the records of the last pass (of the other parity).
        unrecord();
        for (auto& c : ended_) {
            // The other side is passed while its memory lives (also when it is being destroyed), else null.
            Trigger* a = c.a.exists() ? c.rawA : nullptr;
            Trigger* b = c.b.exists() ? c.rawB : nullptr;
            if (live(c.a)) a->notifyExit(b, c.rawB);
            if (live(c.b)) b->notifyExit(a, c.rawA);
        }
        ended_.clear();
        ++generation_;
        changed = measureLive();
    }
    // Enters: each new overlapping pair once.
    if (everyPair || changed) enterPairs(everyPair);
}

void NavMesh::enterPairs(bool everyPair) {
    const size_t n = live_.size();
    nextChanged_.resize(n + 1);
    nextChanged_[n] = n;
    for (size_t k = n; k-- > 0;) nextChanged_[k] = live_[k].changed ? k : nextChanged_[k + 1];
    // Pair (i, j), i < j, is looked at when every pair is, or either side changed.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1;; ++j) {
            if (!everyPair && !live_[i].changed) j = nextChanged_[j];
            if (j >= n) break;
            const Live& a = measured(i);  // measured(j) leaves live_[i] as it is
            const Live& b = measured(j);
            if (!Trigger::overlaps(a.center, a.radius, b.center, b.radius) || touching(*a.trigger, *b.trigger)) continue;
            enter(a.trigger, b.trigger);
            // The listeners may have moved or resized triggers: the rest of this pass looks at every
            // pair, and so does the next.
            everyPair = true;
        }
}

void NavMesh::enter(Trigger* a, Trigger* b) {
    contacts_.push_back({Weak<Trigger>(a), Weak<Trigger>(b), a, b});
    Weak<Trigger> wa(a), wb(b);
    if (live(wa) && live(wb)) a->notifyEnter(b);
    if (live(wa) && live(wb)) b->notifyEnter(a);
    ++generation_;
    enteredLastPass_ = true;
}

}  // namespace engine
