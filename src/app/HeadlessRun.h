#pragma once
#include <cstdint>

namespace engine {
class Engine;
}

namespace game {

// Runs the engine's frames without a front end, at a fixed frame length.
class HeadlessRun {
public:
    static constexpr int kDefaultFrames = 300;
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    struct Result {
        uint64_t frames = 0;
        double gameSeconds = 0;
        double realSeconds = 0;
    };

    explicit HeadlessRun(engine::Engine& engine) : engine_(engine) {}
    Result runFrames(int frames, double frameSeconds = kFrameSeconds);

private:
    engine::Engine& engine_;
};

}  // namespace game
