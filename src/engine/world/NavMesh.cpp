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
    ++agentsVersion_;
}

void NavMesh::removeAgent(const NavAgent& agent) {
    keepMovingList();
    agents_.erase(std::remove_if(agents_.begin(), agents_.end(),
                                 [&](const Weak<NavAgent>& w) { return !w.exists() || w.get() == &agent; }),
                  agents_.end());
    ++agentsVersion_;
}

void NavMesh::addTrigger(Trigger& trigger) {
    removeTrigger(trigger);
    triggers_.emplace_back(trigger);
    ++triggersVersion_;
}

void NavMesh::removeTrigger(const Trigger& trigger) {
    // Its contacts end at the next navigation phase.
    triggers_.erase(std::remove_if(triggers_.begin(), triggers_.end(),
                                   [&](const Weak<Trigger>& w) { return !w.exists() || w.get() == &trigger; }),
                    triggers_.end());
    ++triggersVersion_;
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
    if (!agentListStands()) listAgents();
    moving_.clear();
    movingInPlace_ = true;
    // While the listing stands, its agents are the live ones of agents_, the others being no more
    // live than when listed. Once an arrival changed the run state or the list, each agent from
    // there on is looked at as its turn comes.
    size_t next = 0;
    for (size_t k = 0; k < liveAgents_.size() && agentListStands(); ++k) {
        liveAgents_[k].agent->advance(dt);
        next = liveAgents_[k].at + 1;
    }
    if (!agentListStands()) {
        const size_t n = movingInPlace_ ? agents_.size() : moving_.size();
        for (size_t i = next; i < n; ++i)
            if (NavAgent* a = (movingInPlace_ ? agents_[i] : moving_[i]).get(); a && a->isActiveAndEnabled()) a->advance(dt);
    }
    movingInPlace_ = false;
    moving_.clear();
}

bool NavMesh::agentListStands() const {
    return agentsListedAt_ == agentsVersion_ && agentsListedRunState_ == engine_.runStateVersion();
}

void NavMesh::listAgents() {
    liveAgents_.clear();
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavAgent* a = agents_[i].get(); a && a->isActiveAndEnabled()) liveAgents_.push_back({a, i});
    agentsListedAt_ = agentsVersion_;
    agentsListedRunState_ = engine_.runStateVersion();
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

namespace {
bool sameSphere(const Vec3& center, float radius, const Vec3& otherCenter, float otherRadius) {
    return center.x == otherCenter.x && center.y == otherCenter.y && radius == otherRadius;
}
}  // namespace

bool NavMesh::liveListStands() const {
    return liveListedAt_ == triggersVersion_ && liveListedRunState_ == engine_.runStateVersion();
}

bool NavMesh::measureLive() {
    if (!liveListStands()) return listLive();
    bool changed = false;
    for (Live& l : live_) {
        const Vec3 center = l.trigger->center();
        const float radius = l.trigger->radius();
        l.changed = !sameSphere(center, radius, l.center, l.radius);
        l.center = center;
        l.radius = radius;
        l.measuredAt = generation_;
        changed = changed || l.changed;
    }
    return changed;
}

bool NavMesh::listLive() {
    // A trigger held by the last listing is compared with its sphere there.
    relisted_.clear();
    const uint64_t last = listing_++;
    bool changed = false;
    for (auto& w : triggers_) {
        Trigger* t = w.get();
        if (!t || !t->isActiveAndEnabled()) continue;
        Live l{t, t->center(), t->radius(), generation_, true};
        Trigger::NavRecord& r = t->navRecord_;
        if (r.listing == last) l.changed = !sameSphere(l.center, l.radius, live_[r.slot].center, live_[r.slot].radius);
        r = {listing_, relisted_.size()};
        relisted_.push_back(l);
        changed = changed || l.changed;
    }
    live_.swap(relisted_);
    liveListedAt_ = triggersVersion_;
    liveListedRunState_ = engine_.runStateVersion();
    return changed;
}

bool NavMesh::holds(Contact& c) const {
    // A side of the listing measured by this pass is still as measured; any other is looked at afresh.
    // While the listing that held both sides stands, they are alive at their places in it.
    if (c.listing != listing_ && c.a.exists() && c.b.exists()) {
        const Trigger::NavRecord& ra = c.rawA->navRecord_;
        const Trigger::NavRecord& rb = c.rawB->navRecord_;
        if (ra.listing == listing_ && rb.listing == listing_) {
            c.listing = listing_;
            c.slotA = ra.slot;
            c.slotB = rb.slot;
        }
    }
    if (c.listing == listing_) {
        const Live& a = live_[c.slotA];
        const Live& b = live_[c.slotB];
        return Trigger::overlaps(a.center, a.radius, b.center, b.radius);
    }
    Trigger* a = c.a.get();
    Trigger* b = c.b.get();
    return a && b && a->isActiveAndEnabled() && b->isActiveAndEnabled() && a->overlaps(*b);
}

void NavMesh::updateTriggers() {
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
        // The exit listeners may move, add or remove triggers: the enters measure again (every
        // pair is looked at, whatever changed).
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
    if (everyPair || (changed && anyNewContact())) enterPairs(everyPair);
}

bool NavMesh::anyNewContact() const {
    // The pairs with a changed side, each once, as measured: no enter has run yet.
    const size_t n = live_.size();
    auto fresh = [this](const Live& a, const Live& b) {
        return Trigger::overlaps(a.center, a.radius, b.center, b.radius) && !touching(*a.trigger, *b.trigger);
    };
    for (size_t i = 0; i < n; ++i) {
        const Live& c = live_[i];
        if (!c.changed) continue;
        for (size_t j = 0; j < i; ++j)
            if (!live_[j].changed && fresh(live_[j], c)) return true;
        for (size_t j = i + 1; j < n; ++j)
            if (fresh(c, live_[j])) return true;
    }
    return false;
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
    contacts_.push_back({Weak<Trigger>(a), Weak<Trigger>(b), a, b, 0, 0, 0});
    Weak<Trigger> wa(a), wb(b);
    if (live(wa) && live(wb)) a->notifyEnter(b);
    if (live(wa) && live(wb)) b->notifyEnter(a);
    ++generation_;
    enteredLastPass_ = true;
}

}  // namespace engine
