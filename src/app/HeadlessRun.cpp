/*
 * Steps the engine and returns how far its clocks moved over those steps, not their totals.
 */
#include "app/HeadlessRun.h"

#include "engine/Engine.h"

namespace game {

HeadlessRun::Result HeadlessRun::runFrames(int frames, double frameSeconds) {
    const auto& clocks = engine_.clocks();
    // Taken before the loop, since the result is a difference: 100 before and 160 after gives 60.
    uint64_t firstFrame = clocks.frameCount;
    double firstTime = clocks.time, firstReal = clocks.realTime;
    for (int i = 0; i < frames; ++i) engine_.step(frameSeconds);
    return {clocks.frameCount - firstFrame, clocks.time - firstTime, clocks.realTime - firstReal};
}

}  // namespace game
