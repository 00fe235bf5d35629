#include "simulation/LevelScore.h"

namespace game {

void LevelScore::Reset() {
    servedGain = likeGain = happyGain = guestOut = throwCount = noServeCount = coinGain = 0;
}

int LevelScore::GetObjectiveGain(int objectiveId) const {
    switch (objectiveId) {
        case 0: return coinGain;
        case 1: return likeGain;
        case 2: return happyGain;
        case 3: return servedGain;
        default: return 0;
    }
}

}  // namespace game
