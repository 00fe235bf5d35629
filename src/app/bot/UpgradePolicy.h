#pragma once
#include <optional>

namespace game {
struct LevelData;
}

namespace app {

// Which upgrades the bot buys between levels.
enum class UpgradePolicy {
    Recommended,  // a recommended upgrade when one is affordable, else the cheapest useful one
    Cheapest,     // the cheapest useful upgrade
    None,         // none
};

// One upgrade to buy: the item and its price for the next level.
struct UpgradeChoice {
    int itemId = 0;
    int coins = 0;
    int gems = 0;
};

// The upgrade the policy buys before `coming` with these coins and gems: among the items of the
// level's hotel that are unlocked for it, below their top level, not on their way and
// affordable; recommended ones are those below the level the hotel recommends for `coming`.
std::optional<UpgradeChoice> ChooseUpgrade(UpgradePolicy policy, const game::LevelData& coming, int coins, int gems);

}  // namespace app
