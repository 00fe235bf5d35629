#pragma once
#include <vector>

namespace game {

// Per hotel, the level at which the reputation event opens and its lifetime in hours.
struct UnlockLevel {
    int hotelId = 0;
    int level = 0;
    int lifeTime = 0;
};

// The reputation event's trigger table.
struct UnlockCollection {
    std::vector<UnlockLevel> unlockLevels;
};

// The lucky wheel's weights per segment.
struct LuckyWheelRatio {
    std::vector<int> ratio;
};

}  // namespace game
