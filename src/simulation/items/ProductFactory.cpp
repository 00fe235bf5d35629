/*
 * Supplies products by id, taking a pooled one first and spawning from the matching template
 * otherwise. DisposeFood fills the pool that SpawnFoodById empties, and the inPool_ flag on the
 * product has to agree with its presence in that list.
 */
#include "simulation/items/ProductFactory.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "simulation/items/HotelProduct.h"

namespace game {

void ProductFactory::onRegistered() {
    foodsPool.clear();
    RefreshIds();
}

void ProductFactory::RefreshIds() {
    foodIds.clear();
    for (HotelProduct* p : foodPrefabs)
        if (p && std::find(foodIds.begin(), foodIds.end(), p->FoodId()) == foodIds.end()) foodIds.push_back(p->FoodId());
}

HotelProduct* ProductFactory::SpawnFoodById(int id, engine::GameObject* parent) {
    auto pooled =
        std::find_if(foodsPool.begin(), foodsPool.end(), [id](HotelProduct* p) { return p && p->FoodId() == id; });
    if (pooled != foodsPool.end()) {
        HotelProduct* product = *pooled;
        // The pointer was copied out first because erase invalidates the iterator. The parent,
        // position, rotation and active flag are then set anew, since the product still carries
        // those of its last use.
        foodsPool.erase(pooled);
        product->inPool_ = false;
        product->gameObject().setParent(parent);
        product->transform().localPosition = {};
        product->transform().rotation = 0;
        product->gameObject().setActive(true);
        return product;
    }
    for (HotelProduct* p : foodPrefabs)
        if (p && p->FoodId() == id) return p->Spawn(parent);
    engine::logError("Cant find food with id: " + std::to_string(id));
    return nullptr;
}

void ProductFactory::DisposeFood(HotelProduct& product) {
    // A second disposal of the same product is ignored; listed twice, it could be handed to two
    // callers at once.
    if (product.inPool_) return;
    product.inPool_ = true;
    foodsPool.push_back(&product);
}

int ProductFactory::GetFoodReward(int id) const {
    for (HotelProduct* p : foodPrefabs)
        if (p && p->FoodId() == id) return p->GetFoodValue();
    return 0;
}

}  // namespace game
