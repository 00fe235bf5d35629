/*
 * Lists a trigger with the NavMesh while it is enabled and turns the mesh's contact reports into
 * listener calls. Enters that pass the tag filter are remembered, and an exit is reported only for
 * a remembered enter, so a tag changed in between does not unpair them.
 */
#include "engine/world/Trigger.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/world/NavMesh.h"

namespace engine {

// Gone while still listed (its onDisable not delivered), it leaves the mesh's lists at once.
Trigger::~Trigger() {
    if (mesh_) mesh_->removeTrigger(*this);
}

void Trigger::onEnable() {
    mesh_ = &NavMesh::get();
    mesh_->addTrigger(*this);
}

void Trigger::onDisable() {
    // With this emptied, a contact that ends through the disabling brings no exit call to this
    // side.
    heard_.clear();
    if (mesh_) mesh_->removeTrigger(*this);
    mesh_ = nullptr;
}

void Trigger::setRadius(float r) { radius_ = std::isfinite(r) && r > 0 ? r : 0; }

bool Trigger::overlaps(const Trigger& other) const { return overlaps(center(), radius_, other.center(), other.radius_); }

bool Trigger::hears(const Trigger* other) const {
    if (filterTag_.empty()) return true;
    return other && !other->isDestroyed() && other->gameObject().tag() == filterTag_;
}

void Trigger::notifyEnter(Trigger* other) {
    if (!hears(other)) return;
    heard_.push_back(other);
    ++enters_;
    onEnter_.invoke(this, "onTriggerEnter", other);
}

void Trigger::notifyExit(Trigger* other, const Trigger* key) {
    // The key is only compared as an address, so it may name a trigger already destroyed.
    auto it = std::find(heard_.begin(), heard_.end(), key);
    if (it == heard_.end()) return;
    heard_.erase(it);
    ++exits_;
    onExit_.invoke(this, "onTriggerExit", other);
}

}  // namespace engine
