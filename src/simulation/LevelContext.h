#pragma once
#include "data/tables/BoostType.h"

namespace game {

struct HelperData;
struct LevelData;
struct SkinModel;

// Reads of the level's shared state through the registered singletons; each is null or neutral
// when its singleton is missing.
struct LevelContext {
    static bool HasBoost(BoostType type);
    static const LevelData* CurrentLevel();
    // The help entry of the current count of consecutive losses.
    static const HelperData* CurrentHelper();
    static const SkinModel* CurrentSkin();
    static int LostCount();
    static bool LevelHasCondition(int condition);
    static int ItemLevel(int itemId);
};

}  // namespace game
