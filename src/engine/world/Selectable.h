#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Listeners.h"
#include "engine/util/Math.h"

namespace engine {

// A tap target on a scene object: a circle of `radius`, or a rectangle when a size is set, around the object's position.
class Selectable : public Component {
public:
    Selectable() = default;
    explicit Selectable(float radius) { setRadius(radius); }

    void setRadius(float r);
    void setRectangle(float width, float height);  // centred on the object
    bool isRectangle() const { return rect_; }
    float radius() const { return radius_; }
    Vec3 offset() const { return offset_; }
    void setOffset(Vec3 o) { offset_ = o; }
    Vec3 center() const;
    // In the x-y plane.
    bool contains(const Vec3& point) const;
    float distanceTo(const Vec3& point) const;

    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool accepts() const { return interactable_ && isActiveAndEnabled(); }

    void addTapListener(std::function<void()> fn) { onTap_.add(std::move(fn)); }  // for the object's life
    Connection connectTapListener(std::function<void()> fn) { return onTap_.connect(std::move(fn)); }
    size_t listenerCount() const { return onTap_.size(); }

    // Queues a tap for the input phase of the next frame.
    void tap();
    // Delivers a tap at once; false when refused (inactive, disabled, not interactable).
    bool tapNow();
    unsigned tapCount() const { return taps_; }

private:
    Listeners<> onTap_;
    float radius_ = 0.5f;
    float halfW_ = 0, halfH_ = 0;
    bool rect_ = false;
    Vec3 offset_;
    bool interactable_ = true;
    unsigned taps_ = 0;
};

}  // namespace engine
