#pragma once
#include <vector>

#include "engine/Singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class HotelProduct;

// Hands out item pictures by id and takes them back into its pool.
class ProductFactory : public engine::Singleton<ProductFactory> {
public:
    std::vector<HotelProduct*> foodPrefabs;
    std::vector<int> foodIds;
    std::vector<HotelProduct*> foodsPool;

    // Logs "Cant find food with id: <id>" and returns null without a template.
    HotelProduct* SpawnFoodById(int id, engine::GameObject* parent);
    void DisposeFood(HotelProduct& product);
    int GetFoodReward(int id) const;
    void RefreshIds();

protected:
    void onRegistered() override;
};

}  // namespace game
