#pragma once

namespace game {

// Runs the engine's frames without a front end, at a fixed frame length.
class HeadlessRun {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
};

}  // namespace game
