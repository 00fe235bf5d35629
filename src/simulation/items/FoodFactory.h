#pragma once
#include <vector>

#include "engine/Singleton.h"
#include "simulation/items/FoodBaseScriptableObject.h"

namespace engine {
class GameObject;
}

namespace game {

class Food;

// Hands out carried items by id and takes them back into its pool.
class FoodFactory : public engine::Singleton<FoodFactory> {
public:
    std::vector<Food*> foodPrefabs;  // templates (scene-set)
    std::vector<int> foodIds;
    std::vector<Food*> foodsPool;

    Food* SpawnFoodById(int id, engine::GameObject* parent);
    void DisposeFood(Food& food);
    FoodType GetFoodType(int id) const;
    int GetFoodValue(int id) const;
    // Rebuilds foodIds from the templates (first occurrence first).
    void RefreshIds();

protected:
    void onRegistered() override;
};

}  // namespace game
