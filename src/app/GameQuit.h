#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The end of every run, the way `q` ends the game: the save written, the engine's quit delivered
// (the pending cloud push, the queued events spilled, the duration timers saved and the session-time
// report kept for the next start), one more frame for what that posted, where the wall clock ended,
// and the writes waited for.
class GameQuit {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr double kTransferWaitSeconds = 30;  // a transfer's own time-out ends it sooner

    struct Outcome {
        bool saved = true;  // the save record and the preferences are on disk
        std::string why;    // when not saved
    };

    static Outcome Run(engine::Engine& engine);
};

}  // namespace app
