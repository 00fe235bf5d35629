#pragma once
#include "engine/Singleton.h"

namespace game {

// The counters of the level being played; the game loop resets and reads them.
class LevelScore : public engine::Singleton<LevelScore> {
public:
    int servedGain = 0;    // guests placed in their own room
    int likeGain = 0;
    int happyGain = 0;
    int guestOut = 0;      // guests that ran out of patience before a room or at the desk
    int throwCount = 0;
    int noServeCount = 0;  // waits elsewhere that ran out
    int coinGain = 0;

    void Reset();
    // The gain of an objective kind: 0 coins, 1 likes, 2 happy guests, 3 guests in their own room; 0 otherwise.
    int GetObjectiveGain(int objectiveId) const;
};

}  // namespace game
