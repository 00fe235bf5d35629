/*
 * Hit-tests a tap shape in the x-y plane and delivers taps to its listeners, at once or through
 * the engine's press queue; the size setter that ran last decides between circle and rectangle.
 */
#include "engine/world/Selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {

void Selectable::setRadius(float r) {
    // NaN, infinite and negative radii become 0, which leaves only the centre point tappable.
    radius_ = std::isfinite(r) && r > 0 ? r : 0;
    rect_ = false;
}

void Selectable::setRectangle(float width, float height) {
    halfW_ = std::isfinite(width) && width > 0 ? width / 2 : 0;
    halfH_ = std::isfinite(height) && height > 0 ? height / 2 : 0;
    rect_ = true;
}

Vec3 Selectable::center() const { return gameObject().position() + offset_; }

bool Selectable::contains(const Vec3& p) const {
    Vec3 c = center();
    float dx = std::fabs(p.x - c.x), dy = std::fabs(p.y - c.y);
    if (rect_) return dx <= halfW_ && dy <= halfH_;
    return dx * dx + dy * dy <= radius_ * radius_;
}

float Selectable::distanceTo(const Vec3& p) const {
    Vec3 c = center();
    return std::hypot(p.x - c.x, p.y - c.y);
}

void Selectable::tap() {
    // The press runs later, so a target destroyed meanwhile drops the tap, and tapNow judges
    // acceptance at delivery.
    Weak<Selectable> self(this);
    Engine::current().injectPress([self] {
        if (auto* s = self.get()) s->tapNow();
    });
}

bool Selectable::tapNow() {
    if (!accepts()) return false;
    ++taps_;
    onTap_.invoke(this, "onTap");
    return true;
}

}  // namespace engine
