#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace testing_support {

// An engine on manual clocks with a temporary data folder and a memory log.
class EngineHarness {
public:
    explicit EngineHarness(std::string assetsDir = defaultAssetsDir());
    ~EngineHarness();

    engine::Engine& engine() { return *engine_; }
    engine::ManualWallClock& wall() { return *wall_; }
    engine::MemorySink& log() { return *log_; }
    const TempDir& dataDir() const { return data_; }
    static std::string defaultAssetsDir();

    void step(double realDt = kFrame);
    // Runs frames until `seconds` of real time have passed.
    void runFor(double seconds, double dt = kFrame);
    // Runs frames until the predicate holds or `limitSeconds` of real time have passed.
    bool runUntil(const std::function<bool()>& predicate, double limitSeconds, double dt = kFrame);
    // Waits for work on other threads (sockets, files): frames of zero length until the predicate
    // holds or `realSeconds` of the machine's time have passed.
    bool waitFor(const std::function<bool()>& predicate, double realSeconds = 10);
    // Like waitFor, but each frame also moves the manual clocks on by dt, for work that mixes
    // other threads with engine waits (delays, routines).
    bool pumpUntil(const std::function<bool()>& predicate, double realSeconds = 10, double dt = kFrame);
    // Moves the wall clock on and runs one frame of the same real time.
    void advanceWallClock(double seconds);

    static constexpr double kFrame = 1.0 / 60.0;

private:
    TempDir data_;
    TempDir cache_;
    std::shared_ptr<engine::MemorySink> log_;
    std::shared_ptr<engine::ManualWallClock> wall_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
