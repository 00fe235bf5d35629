#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/util/Math.h"
#include "engine/Object.h"
#include "engine/Signal.h"

namespace engine {

class Engine;
class NavAgent;
class Trigger;

// An axis-aligned rectangle of the x-y plane.
struct NavRect {
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    static NavRect fromCorners(float x0, float y0, float x1, float y1);
    bool contains(const Vec3& p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
    Vec3 closestPoint(const Vec3& p) const;  // keeps z
};

// The engine service of navigation: the walkable area, and, in the Navigation phase of each frame,
// the moves of the agents followed by the enters and exits of the triggers.
class NavMesh {
public:
    explicit NavMesh(Engine& engine);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;
    static NavMesh& get();

    void setAreas(std::vector<NavRect> areas);
    void addArea(const NavRect& area);
    void clear() {
        areas_.clear();
        ++areasVersion_;
    }
    const std::vector<NavRect>& areas() const { return areas_; }

    bool isWalkable(const Vec3& p) const;
    // The walkable point nearest to p within `radius` (in the x-y plane, z kept); none when there is none.
    std::optional<Vec3> nearestWalkablePoint(const Vec3& p, float radius) const;

    void addAgent(NavAgent& agent);
    void removeAgent(const NavAgent& agent);
    void addTrigger(Trigger& trigger);
    void removeTrigger(const Trigger& trigger);
    size_t agentCount() const { return agents_.size(); }
    size_t contactCount() const { return contacts_.size(); }
    bool touching(const Trigger& a, const Trigger& b) const;
    // Moves on with every change of the walkable area.
    uint64_t areasVersion() const { return areasVersion_; }

private:
    // The nearest walkable point of a point that no area holds.
    [[gnu::noinline]] std::optional<Vec3> nearestOffAreas(const Vec3& p, float radius) const;
    struct Contact {
        Weak<Trigger> a, b;
        Trigger* rawA;
        Trigger* rawB;
        // The listing of live triggers in which holds found both sides, and their places there.
        uint64_t listing = 0;
        size_t slotA = 0, slotB = 0;
    };
    // A live trigger of the pass and its sphere.
    struct Live {
        Trigger* trigger;
        Vec3 center;
        float radius;
        uint64_t measuredAt;
        bool changed;  // not live in the last pass, or moved or resized since
    };
    // A live agent when the agents were listed, and its place in agents_.
    struct LiveAgent {
        NavAgent* agent;
        size_t at;
    };
    void tick();
    void moveAgents();
    // The live agents, listed again once what they are listed from changed.
    bool agentListStands() const;
    void listAgents();
    // Before the agents' list changes during their moves, the pass keeps its own copy of it.
    void keepMovingList();
    void updateTriggers();
    // Measures the live triggers' spheres, listing the live triggers again first when what the list
    // is made from changed. True when one is not as it was in the last measure.
    bool measureLive();
    bool liveListStands() const;
    bool listLive();
    // Whether a contact's sides are both live and still overlap, while no listener ran since measureLive.
    bool holds(Contact& c) const;
    const Live& measured(size_t index);
    // Whether a pair the enters look at overlaps and has no contact. Nothing moves before the first
    // enter, so this tells whether the walk in order would find one.
    bool anyNewContact() const;
    // The pairs of the live triggers that need a look, in order; the enters of those that overlap.
    void enterPairs(bool everyPair);
    void enter(Trigger* a, Trigger* b);
    Engine& engine_;
    Connection hook_;
    std::vector<NavRect> areas_;
    uint64_t areasVersion_ = 0;
    std::vector<Weak<NavAgent>> agents_;
    std::vector<Weak<Trigger>> triggers_;
    std::vector<Contact> contacts_;
    // Kept between passes so a pass allocates nothing: the agents it moves once their list changed
    // during the moves, the contacts that ended, and for each place in live_ the first place from
    // there on of a changed one.
    std::vector<Weak<NavAgent>> moving_;
    bool movingInPlace_ = false;  // the agents are being moved from agents_, moving_ not taken yet
    std::vector<Contact> ended_;
    std::vector<size_t> nextChanged_;
    // The live agents and the live triggers, in the order of their lists, kept while the lists and
    // the engine's run state (what is active, enabled or destroyed) stand as when they were made.
    uint64_t agentsVersion_ = 0;    // moves on with every change of agents_
    uint64_t triggersVersion_ = 0;  // moves on with every change of triggers_
    std::vector<LiveAgent> liveAgents_;
    static constexpr uint64_t kNotListed = UINT64_MAX;
    uint64_t agentsListedAt_ = kNotListed, agentsListedRunState_ = 0;
    // Measured at the start of the pass, again after the exits when a contact ended, and as needed
    // after each enter. A trigger's record names the listing that holds it and its place there.
    std::vector<Live> live_, relisted_;
    uint64_t listing_ = 1;  // counts the listings of live_ (a record of 0 names none)
    uint64_t liveListedAt_ = kNotListed, liveListedRunState_ = 0;
    uint64_t generation_ = 0;  // moves on after each enter, whose listeners may move or resize triggers
    bool enteredLastPass_ = false;
};

}  // namespace engine
