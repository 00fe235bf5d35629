/*
 * Defines the node of the object tree, which owns its children and components and points back to
 * its parent without owning it. Component lookups share the type test as<T>() and pass over
 * components marked destroyed. Activity is read from a stored flag, which the private refresh
 * keeps in step with active_ and the parent chain. The inline Component members at the end stand
 * here because they need the complete GameObject type.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/util/Math.h"
#include "engine/Object.h"

namespace engine {

class Scene;

// A scene object: name, tag, active flag, transform, ordered children and components.
class GameObject : public Object {
public:
    // Stores the scene pointer but enters the object in no list; createChild() does that for
    // children.
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    // The object's own switch, which can be true while an inactive parent keeps
    // activeInHierarchy() false.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // The world position: a root's is its local one.
    Vec3 position() const { return parent_ ? positionBelowParent() : transform_.localPosition; }
    void setPosition(const Vec3& world) {
        if (parent_) setPositionBelowParent(world);
        else transform_.localPosition = world;
    }

    GameObject* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    // Children marked destroyed still count while they are in the list, so callers looping by
    // index check isDestroyed().
    size_t childCount() const { return children_.size(); }
    // at() throws std::out_of_range for a bad index.
    GameObject& child(size_t index) const { return *children_.at(index); }
    GameObject& createChild(std::string name);
    // Moves this object under newParent (or to its scene's roots when null).
    void setParent(GameObject* newParent);
    size_t siblingIndex() const;
    GameObject* find(std::string_view path) const;       // "a/b/c" below this object
    GameObject* findDeep(std::string_view name) const;   // any descendant by name

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        // The reference outlives the move below, since only the owning pointer changes hands.
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        // With several matches, the one attached first wins.
        for (auto& c : components_)
            if (auto* t = as<T>(*c); t && !c->isDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = as<T>(*c); t && !c->isDestroyed()) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        // An inactive object ends the search for its whole subtree, unless includeInactive is set.
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // The recursion fills this one vector, parents ahead of their children.
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        // Starts at this object itself and ignores active flags.
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    // The raw list, including components marked destroyed.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    template <class T>
    static bool castsTo(Component& c) {
        // When T is Component or one of its bases the cast cannot fail, so the answer is settled
        // at compile time.
        if constexpr (std::is_base_of_v<T, Component>)
            return true;
        else
            return dynamic_cast<T*>(&c) != nullptr;
    }
    // A failed dynamic cast compares type names along the class tree: known misses skip it.
    template <class T>
    static T* as(Component& c) {
        // mayBe() gets the type and a test for it; a component it lets through still takes the
        // real cast, which supplies the pointer. T may be an interface unrelated to Component.
        return c.mayBe(typeid(T), &castsTo<T>) ? dynamic_cast<T*>(&c) : nullptr;
    }
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = as<T>(*c); t && !c->isDestroyed()) out.push_back(t);
        for (auto& ch : children_) ch->template collect<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);
    Vec3 positionBelowParent() const;
    void setPositionBelowParent(const Vec3& world);
    void propagateActive(bool nowActive);
    // Brings the kept active-in-hierarchy flags of this object and its descendants up to date.
    void refreshActiveInHierarchy();
    void markDestroyed();
    std::unique_ptr<GameObject> detachChild(GameObject* child);
    void setSceneRecursive(Scene* scene);

    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    // Stored rather than computed, so a change to active_ or parent_ has to be followed by
    // refreshActiveInHierarchy().
    bool activeInHierarchy_ = true;  // active_ of this object and of every parent
    Transform transform_;
    // Null for a root; otherwise the object whose children_ owns this one.
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    // The order is what siblingIndex() and child() count by.
    std::vector<std::unique_ptr<GameObject>> children_;
    // Held by pointer, so a component keeps its address when a callback adds another and the
    // vector grows.
    std::vector<std::unique_ptr<Component>> components_;
};

// Needs an attached component: gameObject_ is set in attach(), after the component's constructor
// has run.
template <class T>
T* Component::getComponent() const { return gameObject_->getComponent<T>(); }

inline bool Component::isActiveAndEnabled() const {
    // The null test makes a component that is not yet attached count as inactive.
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !isDestroyed();
}

}  // namespace engine
