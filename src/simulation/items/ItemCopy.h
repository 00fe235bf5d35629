#pragma once
#include <string>

#include "engine/GameObject.h"

namespace game {

// The object of a new copy of an item template: an instance of the engine prefab when there is
// one, else a bare object of the template's name; active, at the parent's origin, unscaled.
engine::GameObject& NewItemObject(std::string objectName, const std::string& prefabName, engine::GameObject* parent);

// A new copy of an item template (Food, HotelProduct) under parent (a scene root when null).
template <class Item>
Item* SpawnItemCopy(const Item& source, engine::GameObject* parent) {
    engine::GameObject& made = NewItemObject(source.gameObject().name(), source.prefabName, parent);
    Item* item = made.getComponent<Item>();
    if (!item) item = &made.addComponent<Item>();
    item->foodBase = source.foodBase;
    item->prefabName = source.prefabName;
    return item;
}

}  // namespace game
