/*
 * Zeroes the level's counters together and picks the one that measures a given objective.
 */
#include "simulation/LevelScore.h"

#include "data/tables/LevelData.h"

namespace game {

void LevelScore::Reset() {
    servedGain = likeGain = happyGain = guestOut = throwCount = noServeCount = coinGain = 0;
}

// guestOut, throwCount and noServeCount belong to no objective, so no id returns them.
int LevelScore::GetObjectiveGain(int objectiveId) const {
    switch (objectiveId) {
        case kObjectiveCoins: return coinGain;
        case kObjectiveLikes: return likeGain;
        case kObjectiveHappyGuests: return happyGain;
        case kObjectiveGuestsServed: return servedGain;
        default: return 0;
    }
}

}  // namespace game
