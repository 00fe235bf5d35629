#pragma once
#include <vector>

namespace game {

enum class FoodType : int { None = 0, Food = 1, Drink = 2 };

// The asset that describes an item: its id, its ingredients and its kind.
struct FoodBaseScriptableObject {
    int foodId = 0;
    std::vector<int> ingredientIds;
    FoodType type = FoodType::None;
};

// The coins of an item: Σ ingredient golds at their upgrade levels × multiplier (0 without ingredients).
int IngredientsValue(const std::vector<int>& ingredientIds, int multiplier);

}  // namespace game
