/*
 * Resolves per-level values for stations: both array reads go through one clamping template, and
 * the two reads by id fetch a table entry first. A missing controller or entry yields the caller's
 * fallback, or 0 for gold.
 */
#include "simulation/stations/StationTables.h"

#include <algorithm>

#include "data/tables/HotelData.h"
#include "data/tables/HotelDataController.h"
#include "simulation/LevelContext.h"

namespace game {

namespace {
template <class T>
T pick(const std::vector<T>& values, int level, T fallback) {
    // The empty check must come first, since size() - 1 would wrap around on an empty vector.
    if (values.empty()) return fallback;
    // Levels below 1 count as level 1. With {5, 4, 3}, level 2 gives index 1 and value 4, while
    // level 9 gives index 8, cut to 2, and value 3.
    const size_t index = static_cast<size_t>(std::max(1, level) - 1);
    return values[std::min(index, values.size() - 1)];
}
}  // namespace

float StationTables::At(const std::vector<float>& values, int level, float fallback) {
    return pick(values, level, fallback);
}

int StationTables::At(const std::vector<int>& values, int level, int fallback) { return pick(values, level, fallback); }

float StationTables::ReceiptWorkTime(int itemId, float fallback) {
    auto* hotels = HotelDataController::Required("StationTables");
    const MachineData* data = hotels ? hotels->GetMachineDataById(itemId) : nullptr;
    if (!data) return fallback;
    return At(data->workTimes, std::max(1, LevelContext::ItemLevel(itemId)), fallback);
}

int StationTables::IngredientGold(int ingredientId, int levelItemId) {
    auto* hotels = HotelDataController::Required("StationTables");
    const IngredientData* data = hotels ? hotels->GetIngredientById(ingredientId) : nullptr;
    if (!data) return 0;
    return At(data->golds, std::max(1, LevelContext::ItemLevel(levelItemId)), 0);
}

}  // namespace game
