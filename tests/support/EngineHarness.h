#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "support/TempDir.h"

namespace testing_support {

// Keeps the error lines of the log, whatever a test clears.
class ErrorWatch : public engine::LogSink {
public:
    void write(const engine::LogLine& line) override;
    // The error lines that contain none of the expected texts.
    std::vector<std::string> unexpected(const std::vector<std::string>& expected) const;
private:
    mutable std::mutex mutex_;
    std::vector<std::string> errors_;
};

// The memory log of a test; the texts looked for in it count as announced errors.
class TestLog : public engine::MemorySink {
public:
    bool contains(std::string_view text) const;
    size_t count(std::string_view text) const;
    std::vector<std::string> lookedFor() const;
private:
    void note(std::string_view text) const;
    mutable std::mutex mutex_;
    mutable std::vector<std::string> lookedFor_;
};

// An engine on manual clocks with a temporary data folder and a memory log. A test fails when the
// log gets an error line it did not announce: with expectError, or by looking for it in log().
class EngineHarness {
public:
    explicit EngineHarness(std::string assetsDir = defaultAssetsDir());
    ~EngineHarness();

    engine::Engine& engine() { return *engine_; }
    engine::ManualWallClock& wall() { return *wall_; }
    TestLog& log() { return *log_; }
    const TempDir& dataDir() const { return data_; }
    static std::string defaultAssetsDir();
    // Error lines that contain the text are part of the test, not a failure of it.
    void expectError(std::string text) { expectedErrors_.push_back(std::move(text)); }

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
    // Runs frames of zero length until the engine is quiet: no background job runs and nothing
    // they posted waits for a frame. False when realSeconds of the machine's time passed first.
    bool settle(double realSeconds = 10);
    // Moves the wall clock on and runs one frame of the same real time.
    void advanceWallClock(double seconds);

    static constexpr double kFrame = 1.0 / 60.0;

private:
    TempDir data_;
    TempDir cache_;
    std::shared_ptr<TestLog> log_;
    std::shared_ptr<ErrorWatch> errors_;
    std::vector<std::string> expectedErrors_;
    std::shared_ptr<engine::ManualWallClock> wall_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
