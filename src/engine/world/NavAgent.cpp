#include "engine/world/NavAgent.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/world/NavMesh.h"

namespace engine {

namespace {
float nonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

bool NavAgent::Snap::answers(const Vec3& t, float r, uint64_t a) const {
    return areas == a && sameBits(radius, r) && sameBits(target, t);
}

NavMesh& NavAgent::mesh() {
    if (!mesh_) mesh_ = &NavMesh::get();
    return *mesh_;
}

// Gone while still listed (its onDisable not delivered), it leaves the mesh's lists at once.
NavAgent::~NavAgent() {
    if (listedBy_) listedBy_->removeAgent(*this);
}

void NavAgent::onEnable() {
    listedBy_ = &mesh();
    listedBy_->addAgent(*this);
}

void NavAgent::onDisable() {
    velocity_ = {};
    mesh().removeAgent(*this);
    listedBy_ = nullptr;
}

void NavAgent::setSpeed(float s) { speed_ = nonNegative(s); }
void NavAgent::setStoppingDistance(float d) { stoppingDistance_ = nonNegative(d); }
void NavAgent::setSnapRadius(float r) { snapRadius_ = nonNegative(r); }

bool NavAgent::setDestination(const Vec3& target) {
    NavMesh& m = mesh();
    if (!lastSnap_ || !lastSnap_->answers(target, snapRadius_, m.areasVersion()))
        lastSnap_ = Snap{target, snapRadius_, m.areasVersion(), m.nearestWalkablePoint(target, snapRadius_)};
    if (!lastSnap_->point) return false;
    destination_ = *lastSnap_->point;
    hasPath_ = true;
    return true;
}

void NavAgent::resetPath() {
    hasPath_ = false;
    velocity_ = {};
}

void NavAgent::warp(const Vec3& position) {
    gameObject().setPosition(position);
    resetPath();
}

float NavAgent::remainingDistance() const {
    return hasPath_ ? Vec3::distance(gameObject().position(), destination_) : 0.f;
}

bool NavAgent::restsOn(const Vec3& point) const {
    if (hasPath_ || stopped_ || !onArrived_.empty() || !isActiveAndEnabled()) return false;
    const GameObject& object = gameObject();
    if (object.parent()) return false;  // placed again, the local position is worked out anew
    const Vec3& at = object.transform().localPosition;  // its position, having no parent
    // Bit for bit, and no NaN, which the step does not take for its destination.
    return sameBits(at, point) && !std::isnan(at.x) && !std::isnan(at.y) && !std::isnan(at.z);
}

void NavAgent::advance(double dt) {
    if (!hasPath_ || stopped_) {
        velocity_ = {};
        return;
    }
    Vec3 position = gameObject().position();
    if (position == destination_) {  // no way to go, whatever the stopping distance
        arrive(position);
        return;
    }
    Vec3 toTarget = destination_ - position;
    float distance = toTarget.length();
    float walk = distance - stoppingDistance_;  // how far it still has to go
    if (walk <= 0) {
        arrive(position);
        return;
    }
    Vec3 dir = toTarget / distance;
    float stepLength = speed_ * static_cast<float>(dt > 0 ? dt : 0);
    if (updateRotation_) transform().rotation = std::atan2(dir.y, dir.x) * 180.f / std::numbers::pi_v<float>;
    if (stepLength >= walk) {
        arrive(stoppingDistance_ > 0 ? destination_ - dir * stoppingDistance_ : destination_);
        return;
    }
    velocity_ = dt > 0 ? dir * speed_ : Vec3{};
    gameObject().setPosition(position + dir * stepLength);
}

void NavAgent::arrive(const Vec3& at) {
    gameObject().setPosition(at);
    hasPath_ = false;
    velocity_ = {};
    onArrived_.invoke(this, "onArrived");
}

}  // namespace engine
