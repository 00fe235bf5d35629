/*
 * Prices, copies and retires a carried item, leaving the pool's bookkeeping to FoodFactory.
 */
#include "simulation/items/Food.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/items/FoodFactory.h"
#include "simulation/items/ItemCopy.h"
#include "simulation/LevelContext.h"

namespace game {

namespace {
// IngredientIds returns a reference, so the empty case needs a list that outlives the call.
const std::vector<int> kNoIngredients;
}

const std::vector<int>& Food::IngredientIds() const { return foodBase ? foodBase->ingredientIds : kNoIngredients; }

int Food::BoostMultiplier() { return LevelContext::HasBoost(BoostType::GoldEarn) ? 2 : 1; }

int Food::GetFoodValue() const { return IngredientsValue(IngredientIds(), BoostMultiplier()); }

Food* Food::Spawn(engine::GameObject* parent) const { return SpawnItemCopy(*this, parent); }

void Food::DisposeFood() {
    if (inPool_) return;  // a second dispose would pool it twice
    // With no factory there is no pool to return to, so the object is destroyed. Otherwise it is
    // parked under the factory, marked as pooled, and deactivated last.
    auto* factory = FoodFactory::TryInstance();
    if (!factory) {
        engine::destroy(gameObject());
        return;
    }
    gameObject().setParent(&factory->gameObject());
    factory->DisposeFood(*this);
    gameObject().setActive(false);
}

}  // namespace game
