#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Listeners.h"
#include "engine/util/Math.h"

namespace engine {

class NavMesh;

// A trigger sphere around its object (overlap measured in the x-y plane). Enters and exits are reported in the
// Navigation phase, after the agents moved, once per pair; a contact ends when either side leaves, or is
// deactivated or destroyed. The other side's tag is its object's tag.
class Trigger : public Component {
public:
    Trigger() = default;
    explicit Trigger(float radius) { setRadius(radius); }
    ~Trigger() override;
    Trigger(const Trigger&) = delete;
    Trigger& operator=(const Trigger&) = delete;

    void onEnable() override;
    void onDisable() override;

    float radius() const { return radius_; }
    void setRadius(float r);
    Vec3 offset() const { return offset_; }
    void setOffset(Vec3 o) { offset_ = o; }
    Vec3 center() const { return gameObject().position() + offset_; }
    bool overlaps(const Trigger& other) const;
    // Whether spheres of these centres and radii overlap in the x-y plane.
    static bool overlaps(const Vec3& a, float radiusA, const Vec3& b, float radiusB) {
        float reach = radiusA + radiusB;
        float dx = a.x - b.x, dy = a.y - b.y;
        return dx * dx + dy * dy <= reach * reach;
    }

    // When set, this trigger only hears others whose object carries the tag.
    void setFilterTag(std::string tag) { filterTag_ = std::move(tag); }
    const std::string& filterTag() const { return filterTag_; }

    // The other trigger; on exit it is null when the other no longer exists.
    void addEnterListener(std::function<void(Trigger*)> fn) { onEnter_.add(std::move(fn)); }  // for the trigger's life
    Connection connectEnterListener(std::function<void(Trigger*)> fn) { return onEnter_.connect(std::move(fn)); }
    void addExitListener(std::function<void(Trigger*)> fn) { onExit_.add(std::move(fn)); }
    unsigned enters() const { return enters_; }
    unsigned exits() const { return exits_; }

    // Called by the NavMesh service.
    void notifyEnter(Trigger* other);
    // `key` names the other side even after it is gone.
    void notifyExit(Trigger* other, const Trigger* key);

private:
    friend class NavMesh;
    bool hears(const Trigger* other) const;
    // The NavMesh's record of the last listing of live triggers that held this one, and its place there.
    struct NavRecord {
        uint64_t listing = 0;
        size_t slot = 0;
    };
    NavRecord navRecord_;
    NavMesh* mesh_ = nullptr;  // the mesh that lists it, between onEnable and onDisable
    std::vector<const Trigger*> heard_;  // the others whose enter this trigger reported
    float radius_ = 0.5f;
    Vec3 offset_;
    std::string filterTag_;
    Listeners<Trigger*> onEnter_, onExit_;
    unsigned enters_ = 0, exits_ = 0;
};

}  // namespace engine
