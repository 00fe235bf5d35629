/*
 * Sums the coins of an item's ingredients; a repeated id counts each time, and an unknown one adds
 * nothing.
 */
#include "simulation/items/FoodBaseScriptableObject.h"

#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "simulation/LevelContext.h"

namespace game {

int IngredientsValue(const std::vector<int>& ingredientIds, int multiplier) {
    auto* hotels = HotelDataController::Required("FoodBaseScriptableObject");
    if (!hotels) return 0;
    int sum = 0;
    for (int id : ingredientIds) {
        const IngredientData* ingredient = hotels->GetIngredientById(id);
        if (!ingredient || ingredient->golds.empty()) continue;
        const int level = LevelContext::ItemLevel(id);
        // Level 1 is index 0, and levels past the table use its last entry: golds {5, 8} at level
        // 3 with multiplier 2 add 16.
        const size_t index = static_cast<size_t>(level < 1 ? 0 : level - 1);
        sum += ingredient->golds[index < ingredient->golds.size() ? index : ingredient->golds.size() - 1] * multiplier;
    }
    return sum;
}

}  // namespace game
