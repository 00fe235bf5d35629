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
    void clear() { areas_.clear(); }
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

private:
    struct Contact { Weak<Trigger> a, b; Trigger* rawA; Trigger* rawB; };
    struct Sphere {
        Vec3 center;
        float radius;
        uint64_t measuredAt;
        bool changed;  // not live in the last pass, or moved or resized since
    };
    void tick();
    void moveAgents();
    void updateTriggers();
    const Sphere& sphere(size_t index);
    // Whether a live trigger was live in the last pass with this sphere.
    bool kept(const Trigger& t, const Sphere& s) const;
    Engine& engine_;
    Connection hook_;
    std::vector<NavRect> areas_;
    std::vector<Weak<NavAgent>> agents_;
    std::vector<Weak<Trigger>> triggers_;
    std::vector<Contact> contacts_;
    // Kept between passes so a pass allocates nothing: the agents it moves, the contacts it looks
    // at and those that ended, the live triggers and their spheres.
    std::vector<Weak<NavAgent>> moving_;
    std::vector<Contact> previous_;
    std::vector<Contact> ended_;
    std::vector<Trigger*> live_;
    std::vector<Sphere> spheres_;  // of live_, measured at the start of the enters and again as needed after each
    uint64_t generation_ = 0;      // moves on after each enter, whose listeners may move or resize triggers
    uint64_t pass_ = 1;            // counts the trigger passes
    bool enteredLastPass_ = false;
};

}  // namespace engine
