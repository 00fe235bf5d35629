/*
 * Keeps the object tree and turns changes in it into component callbacks. Switching an object or
 * moving it to a new parent first refreshes the stored activeInHierarchy_ flags down the tree;
 * propagateActive() then wakes, enables or disables components according to them. Those callbacks
 * may change the tree again, so the walk goes by index and checks the flags anew. Destruction is
 * only marked here, and ownership stays with the parent's list.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {


GameObject::GameObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {}

// Children go before this object's own components, while name, transform and the other members
// still exist.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

void GameObject::refreshActiveInHierarchy() {
    // Reads the parent's stored flag, so a parent has to be refreshed before its children.
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the descendants follow this object
    activeInHierarchy_ = now;
    if (auto* e = Engine::tryCurrent()) {
        e->runStateChanged();
        if (now) e->startStateChanged();
    }
    for (auto& ch : children_) ch->refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    bool before = activeInHierarchy();
    active_ = active;
    refreshActiveInHierarchy();
    bool after = activeInHierarchy();
    // Under an inactive parent the own flag changes but the effective one does not, so no
    // callbacks run until the parent becomes active.
    if (before != after && !isDestroyed()) propagateActive(after);
}

void GameObject::propagateActive(bool nowActive) {
    auto& e = Engine::current();
    // By index: awake and onEnable may add components.
    if (nowActive) {
        // A full pass of its own, so the components present here go through awaken() before this
        // method calls the first onEnable.
        for (size_t i = 0; i < components_.size(); ++i) {
            auto* c = components_[i].get();
            if (c->isDestroyed() || c->awoken_) continue;
            e.awaken(c);
        }
        for (size_t i = 0; i < components_.size(); ++i) {
            auto* c = components_[i].get();
            // The hierarchy is checked per component because an earlier onEnable may have
            // deactivated the object. enableCalled_ pairs onEnable with a later onDisable.
            if (c->enabled_ && !c->enableCalled_ && !c->isDestroyed() && activeInHierarchy()) {
                c->enableCalled_ = true;
                e.guard(c, "onEnable", [c] { c->onEnable(); });
            }
        }
    } else {
        for (size_t i = 0; i < components_.size(); ++i) {
            auto* c = components_[i].get();
            e.stopRoutines(c);
            if (c->enableCalled_) {
                // Cleared before the call, so a nested deactivation cannot run onDisable twice.
                c->enableCalled_ = false;
                e.guard(c, "onDisable", [c] { c->onDisable(); });
            }
        }
    }
    for (size_t i = 0; i < children_.size(); ++i) {
        auto* ch = children_[i].get();
        // A callback above may have switched the hierarchy again; follow what holds now.
        if (ch->active_ && ch->activeInHierarchy() == nowActive) ch->propagateActive(nowActive);
    }
}

// World positions are plain sums of local offsets up to the root; rotation and scale play no part.
Vec3 GameObject::positionBelowParent() const {
    Vec3 p = transform_.localPosition;
    for (const GameObject* g = parent_; g; g = g->parent_) p += g->transform_.localPosition;
    return p;
}

// Needs a parent. With the parent at (3,0,0), a world position of (5,0,0) is stored as (2,0,0).
void GameObject::setPositionBelowParent(const Vec3& world) { transform_.localPosition = world - parent_->position(); }

GameObject& GameObject::createChild(std::string name) {
    auto g = std::make_unique<GameObject>(std::move(name), scene_);
    g->parent_ = this;
    // A new child has active_ set, so its effective flag equals this object's.
    g->activeInHierarchy_ = activeInHierarchy_;
    GameObject& ref = *g;
    noteHierarchyChange();
    children_.push_back(std::move(g));
    return ref;
}

std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    // Moved out first, as erasing the entry would otherwise destroy the child.
    auto out = std::move(*it);
    children_.erase(it);
    out->parent_ = nullptr;
    out->refreshActiveInHierarchy();
    noteHierarchyChange();
    return out;
}

void GameObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->setSceneRecursive(scene);
}

void GameObject::setParent(GameObject* newParent) {
    if (newParent == parent_) return;
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) return;  // no cycles
    // Both values are taken before the detach, which clears parent_ and refreshes the flag as if
    // this were a root.
    bool before = activeInHierarchy();
    Vec3 world = position();
    std::unique_ptr<GameObject> self = parent_ ? parent_->detachChild(this) : (scene_ ? scene_->detachRoot(this) : nullptr);
    if (!self) return;
    if (newParent) {
        self->parent_ = newParent;
        self->setSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* s = scene_;
        s->adoptRoot(std::move(self));
    }
    // Recomputes the local offset against the new parent, so the object keeps its place in the
    // world.
    setPosition(world);
    refreshActiveInHierarchy();
    noteSubtreeMoved(*this);
    bool after = activeInHierarchy();
    if (before != after) propagateActive(after);
}

// An object found in no list also yields 0.
size_t GameObject::siblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == this) return i;
    } else if (scene_) {
        for (size_t i = 0; i < scene_->rootCount(); ++i)
            if (&scene_->root(i) == this) return i;
    }
    return 0;
}

// For "a/b" the first round looks for "a" and leaves "b". An empty path gives this object. The
// first live child with a matching name is followed, without trying later namesakes if the rest of
// the path fails.
GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        auto part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name_ == part && !c->isDestroyed()) { next = c.get(); break; }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

// Depth first: a match deep under the first child wins over the second child itself. Destroyed
// children are skipped with their whole subtree.
GameObject* GameObject::findDeep(std::string_view name) const {
    for (auto& c : children_) {
        if (c->isDestroyed()) continue;
        if (c->name_ == name) return c.get();
        if (auto* g = c->findDeep(name)) return g;
    }
    return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // Owner and list entry are set before the engine hears of the component, so it can already be
    // reached through its object.
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    auto& e = Engine::current();
    e.registerComponent(raw);
    e.componentAttached(raw);
}

void GameObject::markDestroyed() {
    if (destroyRequested_) return;
    // Set before the descent, so a repeated request returns at once.
    destroyRequested_ = true;
    auto& e = Engine::current();
    e.runStateChanged();
    for (auto& c : components_) {
        e.stopRoutines(c.get());
        c->destroyRequested_ = true;
    }
    for (auto& ch : children_) ch->markDestroyed();
}

}  // namespace engine
