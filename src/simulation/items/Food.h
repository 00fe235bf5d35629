#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "simulation/items/FoodBaseScriptableObject.h"

namespace engine {
class GameObject;
}

namespace game {

// An item the clerk carries. Pooled by the FoodFactory.
class Food : public engine::Component {
public:
    std::shared_ptr<const FoodBaseScriptableObject> foodBase;
    // Optional engine prefab that dresses a copy (pictures, animations).
    std::string prefabName;

    int FoodId() const { return foodBase ? foodBase->foodId : 0; }
    const std::vector<int>& IngredientIds() const;

    int GetFoodValue() const;
    static int BoostMultiplier();
    // A new copy of this template under parent (a scene root when null).
    Food* Spawn(engine::GameObject* parent) const;
    // Back to the food factory's pool; a second dispose of a pooled item does nothing.
    void DisposeFood();

    bool IsInPool() const { return inPool_; }

private:
    friend class FoodFactory;
    bool inPool_ = false;
};

}  // namespace game
