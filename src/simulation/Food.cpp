/*
 * A food item that prices itself from its ingredients and can copy or retire its object. A copy
 * shares the recipe data and prefab name but starts with a fresh transform.
 */
#include "simulation/Food.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "simulation/FoodFactory.h"
#include "simulation/LevelContext.h"

namespace game {

namespace {
// IngredientIds returns a reference, so the empty case needs an object that outlives the call.
const std::vector<int> kNoIngredients;
}

const std::vector<int>& Food::IngredientIds() const { return foodBase ? foodBase->ingredientIds : kNoIngredients; }

int Food::BoostMultiplier() { return LevelContext::HasBoost(BoostType::GoldEarn) ? 2 : 1; }

int Food::GetFoodValue() const { return IngredientsValue(IngredientIds(), BoostMultiplier()); }

Food* Food::Spawn(engine::GameObject* parent) const {
    auto& eng = engine::Engine::current();
    const std::string objectName = gameObject().name();
    engine::GameObject* made = nullptr;
    // Without a known prefab an empty object with the same name stands in, and the Food component
    // is added below.
    if (!prefabName.empty() && eng.hasPrefab(prefabName)) made = &eng.instantiate(prefabName, parent);
    else made = parent ? &parent->createChild(objectName) : &eng.createObject(objectName);
    made->setActive(true);
    made->transform().localPosition = {};
    made->transform().localScale = {1, 1, 1};
    Food* food = made->getComponent<Food>();
    if (!food) food = &made->addComponent<Food>();
    food->foodBase = foodBase;
    food->prefabName = prefabName;
    return food;
}

void Food::DisposeFood() {
    if (inPool_) return;  // a second dispose would pool it twice
    auto* factory = FoodFactory::TryInstance();
    if (!factory) {
        engine::destroy(gameObject());
        return;
    }
    // Moved under the factory first, so the pooled object no longer hangs on its former parent.
    gameObject().setParent(&factory->gameObject());
    factory->DisposeFood(*this);
    gameObject().setActive(false);
}

}  // namespace game
