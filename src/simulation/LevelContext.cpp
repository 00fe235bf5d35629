/*
 * Answers questions about the running level by asking the data singletons afresh on each call, so
 * nothing is cached here and the pointers handed out are borrowed, not owned. The helper lookup
 * builds on the loss count, and the condition check on the current level.
 */
#include "simulation/LevelContext.h"

#include <algorithm>

#include "data/DataController.h"
#include "data/GameData.h"
#include "data/tables/LevelData.h"
#include "data/tables/LevelDataController.h"
#include "data/PassHelperController.h"
#include "data/tables/SkinDataController.h"

namespace game {

bool LevelContext::HasBoost(BoostType type) {
    auto* levels = LevelDataController::TryInstance();
    if (!levels) return false;
    return std::find(levels->boosts.begin(), levels->boosts.end(), type) != levels->boosts.end();
}

const LevelData* LevelContext::CurrentLevel() {
    auto* levels = LevelDataController::TryInstance();
    return levels ? levels->currentLevel.get() : nullptr;
}

int LevelContext::LostCount() {
    auto* data = DataController::TryInstance();
    return data && data->HasGameData() ? data->gameData().lostCount : 0;
}

// Without game data the count is 0, so the entry for 0 losses is asked for instead of giving up.
const HelperData* LevelContext::CurrentHelper() {
    auto* helpers = PassHelperController::TryInstance();
    return helpers ? helpers->GetHelperData(LostCount()) : nullptr;
}

const SkinModel* LevelContext::CurrentSkin() {
    auto* skins = SkinDataController::TryInstance();
    return skins ? skins->GetCurrentSkinData() : nullptr;
}

bool LevelContext::LevelHasCondition(int condition) {
    const auto* level = CurrentLevel();
    return level && std::find(level->conditions.begin(), level->conditions.end(), condition) != level->conditions.end();
}

// No loaded data and an empty answer for the item both count as level 1.
int LevelContext::ItemLevel(int itemId) {
    auto* data = DataController::Loaded();
    return data ? data->GetItemLevel(itemId).value_or(1) : 1;
}

}  // namespace game
