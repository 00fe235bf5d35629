#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Listeners.h"
#include "engine/util/Math.h"

namespace engine {

// A walking agent: goes straight to its destination at its speed in game time, moved by the NavMesh service
// in the Navigation phase, and stops exactly on it (or `stoppingDistance` short of it).
class NavMesh;

class NavAgent : public Component {
public:
    NavAgent() = default;
    ~NavAgent() override;
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;
    void onEnable() override;
    void onDisable() override;

    float speed() const { return speed_; }
    void setSpeed(float s);
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float d);
    // How far a destination may lie off the walkable area and still be snapped onto it.
    float snapRadius() const { return snapRadius_; }
    void setSnapRadius(float r);
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool v) { updateRotation_ = v; }

    // Snaps the point to the nearest walkable point within the snap radius and walks there.
    // False, keeping the previous destination, when no walkable point is that close.
    bool setDestination(const Vec3& target);
    const Vec3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    void resetPath();
    // Puts the agent at a point at once; the path is dropped.
    void warp(const Vec3& position);

    bool isStopped() const { return stopped_; }
    void setStopped(bool s) { stopped_ = s; }
    // No path, or the destination reached.
    bool hasArrived() const { return !hasPath_; }
    float remainingDistance() const;
    // At rest exactly on the point, moved and listened to by nobody else: sent there, the next navigation
    // step would only arrive where it stands.
    bool restsOn(const Vec3& point) const;
    Vec3 velocity() const { return velocity_; }

    void addArrivalListener(std::function<void()> fn) { onArrived_.add(std::move(fn)); }

    // One move of the navigation phase.
    void advance(double dt);
    // The NavMesh of the engine current when it was first needed; an engine's services outlive its objects.
    NavMesh& mesh();

private:
    // The walkable point a target snaps to within a radius, on the mesh's areas of a version.
    struct Snap {
        Vec3 target;
        float radius = 0;
        uint64_t areas = 0;
        std::optional<Vec3> point;
        bool answers(const Vec3& t, float r, uint64_t a) const;
    };
    void arrive(const Vec3& at);
    NavMesh* mesh_ = nullptr;
    NavMesh* listedBy_ = nullptr;  // the mesh that lists it, between onEnable and onDisable
    // The last snap made: asked again for the same target while the radius and the areas stay, it answers the same.
    std::optional<Snap> lastSnap_;
    float speed_ = 3.5f;
    float stoppingDistance_ = 0;
    float snapRadius_ = 1;
    bool updateRotation_ = false;
    bool hasPath_ = false;
    bool stopped_ = false;
    Vec3 destination_;
    Vec3 velocity_;
    Listeners<> onArrived_;
};

}  // namespace engine
