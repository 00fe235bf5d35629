/*
 * Serves items by id, from the pool first and otherwise as a copy of a template. Handing out a
 * pooled item clears its inPool_ flag and erases its entry; disposing sets the flag and adds the
 * entry.
 */
#include "simulation/items/FoodFactory.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "simulation/items/Food.h"

namespace game {

void FoodFactory::onRegistered() {
    foodsPool.clear();
    RefreshIds();
}

void FoodFactory::RefreshIds() {
    foodIds.clear();
    for (Food* f : foodPrefabs)
        if (f && std::find(foodIds.begin(), foodIds.end(), f->FoodId()) == foodIds.end()) foodIds.push_back(f->FoodId());
}

Food* FoodFactory::SpawnFoodById(int id, engine::GameObject* parent) {
    auto pooled = std::find_if(foodsPool.begin(), foodsPool.end(), [id](Food* f) { return f && f->FoodId() == id; });
    if (pooled != foodsPool.end()) {
        Food* food = *pooled;
        foodsPool.erase(pooled);
        food->inPool_ = false;
        food->gameObject().setParent(parent);
        // The item may have been moved, turned or scaled in its last use, so it is reset before it
        // is shown again.
        food->transform().localPosition = {};
        food->transform().rotation = 0;
        food->transform().localScale = {1, 1, 1};
        food->gameObject().setActive(true);
        return food;
    }
    // Searched from the back, so of two templates with one id the later is copied; the type and
    // value lookups take the earlier.
    for (auto it = foodPrefabs.rbegin(); it != foodPrefabs.rend(); ++it)
        if (*it && (*it)->FoodId() == id) return (*it)->Spawn(parent);
    return nullptr;
}

// Only marks and lists the item; Food::DisposeFood moves it under the factory and deactivates it.
void FoodFactory::DisposeFood(Food& food) {
    if (food.inPool_) return;
    food.inPool_ = true;
    foodsPool.push_back(&food);
}

FoodType FoodFactory::GetFoodType(int id) const {
    for (Food* f : foodPrefabs)
        if (f && f->FoodId() == id) return f->foodBase ? f->foodBase->type : FoodType::None;
    return FoodType::None;
}

int FoodFactory::GetFoodValue(int id) const {
    for (Food* f : foodPrefabs)
        if (f && f->FoodId() == id) return f->GetFoodValue();
    return 0;
}

}  // namespace game
