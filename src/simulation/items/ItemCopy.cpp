/*
 * Makes the object that SpawnItemCopy then fills with the item component and its template data.
 */
#include "simulation/items/ItemCopy.h"

#include "engine/Engine.h"

namespace game {

engine::GameObject& NewItemObject(std::string objectName, const std::string& prefabName, engine::GameObject* parent) {
    auto& eng = engine::Engine::current();
    engine::GameObject* made = nullptr;
    // A prefab name the engine does not know falls back to a bare object, as an empty one does;
    // objectName is used only there.
    if (!prefabName.empty() && eng.hasPrefab(prefabName)) made = &eng.instantiate(prefabName, parent);
    else made = parent ? &parent->createChild(objectName) : &eng.createObject(objectName);
    made->setActive(true);
    made->transform().localPosition = {};
    made->transform().localScale = {1, 1, 1};
    return *made;
}

}  // namespace game
