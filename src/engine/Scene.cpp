/*
 * Keeps a scene's root objects and looks objects up by name. Roots enter by createObject or
 * adoptRoot and leave by detachRoot, with ownership moving along. Each of the three changes roots_
 * first and sends its hierarchy notice afterwards.
 */
#include "engine/Scene.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace engine {


// Defined here because destroying the roots needs the complete GameObject, which the header only
// declares.
Scene::~Scene() { roots_.clear(); }

GameObject& Scene::createObject(std::string name) {
    auto g = std::make_unique<GameObject>(std::move(name), this);
    // Points to the heap object, so it stays valid when the pointer is moved and when roots_
    // grows.
    GameObject& ref = *g;
    roots_.push_back(std::move(g));
    noteHierarchyChange();
    return ref;
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (auto& r : roots_)
        if (r->name() == name && !r->isDestroyed()) return r.get();
    return nullptr;
}

GameObject* Scene::findDeep(std::string_view name) const {
    // A root with the name wins over a nested object, even one under an earlier root.
    if (auto* r = findRoot(name)) return r;
    for (auto& r : roots_)
        if (auto* g = r->findDeep(name)) return g;
    return nullptr;
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == object; });
    if (it == roots_.end()) return nullptr;
    // Moved out first, so erase removes an empty slot and not the object.
    auto out = std::move(*it);
    roots_.erase(it);
    noteHierarchyChange();
    return out;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    // The object must not be null; its parent and scene are set before it joins the roots.
    object->parent_ = nullptr;
    object->setSceneRecursive(this);
    GameObject& moved = *object;
    roots_.push_back(std::move(object));
    noteSubtreeMoved(moved);
}

}  // namespace engine
