#pragma once
#include <vector>

namespace game {

struct MachineData;

// Per-level reads of the station tables, clamped to the entries present.
struct StationTables {
    // Entry level − 1 of the array (levels from 1), the last entry beyond its end; `fallback` when empty.
    static float At(const std::vector<float>& values, int level, float fallback);
    static int At(const std::vector<int>& values, int level, int fallback);
    // workTimes[L − 1] of the entry of `itemId`, L being the player's level of that item.
    static float ReceiptWorkTime(int itemId, float fallback);
    // golds[L − 1] of the ingredient `ingredientId` at the level of `levelItemId`.
    static int IngredientGold(int ingredientId, int levelItemId);
};

}  // namespace game
