#pragma once

#include "data/tables/BoostType.h"

namespace game {

// The daily missions' ids: what each counts (by one unless stated) and who reports it.
enum MissionId : int {
    kMissionCoinsEarned = 1,     // coins earned from a guest (no sender)
    kMissionUpgradeBought = 2,   // the upgrade panel
    kMissionHappyGuest = 3,      // the guest's happy effect
    kMissionOwnRoom = 4,         // a guest placed in the room it asked for
    kMissionLike = 5,            // the guest's like effect
    kMissionServedInRed = 6,     // an order served in its last (red) patience window
    kMissionFirstBooster = 7,    // 7 to 11: a booster used, in BoostType order
    kMissionLastBooster = 11,
    kMissionFoodServed = 12,     // a food served at a room
    kMissionDrinkServed = 13,    // a drink served at a room
    kMissionRoomsIdleAtWin = 14, // a win after which every guest room is idle
    kMissionAdWatched = 15,      // an ad watched
    kMissionDoubleCoins = 16,    // the win screen's double-coins ad
};

// The mission a booster's use counts towards: booster slot + 6.
inline constexpr int MissionOfBooster(int boostType) { return BoostSlot(static_cast<BoostType>(boostType)) + 6; }

}  // namespace game
