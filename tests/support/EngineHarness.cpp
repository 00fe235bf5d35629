/*
 * Runs an engine on manual clocks for tests and turns unannounced error lines into test failures
 * at teardown. Two log sinks are attached before the engine exists and removed after it is gone:
 * one keeps the errors, the other notes which texts the test searched for, and the destructor
 * compares them. Engine time moves by the frames that are stepped, while loops that wait on other
 * threads are bounded by the machine's steady clock.
 */
#include "support/EngineHarness.h"

#include "engine/storage/Paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace testing_support {

void ErrorWatch::write(const engine::LogLine& line) {
    if (line.level != engine::LogLevel::Error) return;
    std::lock_guard lock(mutex_);
    errors_.push_back(line.text);
}

// Matching is by substring: an expected "Cant find food" also covers "Cant find food with id:
// 90201".
std::vector<std::string> ErrorWatch::unexpected(const std::vector<std::string>& expected) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& line : errors_) {
        bool announced = false;
        for (const auto& text : expected) announced = announced || line.find(text) != std::string::npos;
        if (!announced) out.push_back(line);
    }
    return out;
}

// The text is noted even when the search finds nothing, so asserting that an error is absent also
// announces it.
bool TestLog::contains(std::string_view text) const {
    note(text);
    return MemorySink::contains(text);
}

size_t TestLog::count(std::string_view text) const {
    note(text);
    return MemorySink::count(text);
}

void TestLog::note(std::string_view text) const {
    // Every line contains the empty text, so noting it would announce all errors.
    if (text.empty()) return;
    std::lock_guard lock(mutex_);
    lookedFor_.emplace_back(text);
}

std::vector<std::string> TestLog::lookedFor() const {
    std::lock_guard lock(mutex_);
    return lookedFor_;
}

std::string EngineHarness::defaultAssetsDir() { return engine::Paths::sourceAssetsDir(); }

EngineHarness::EngineHarness(std::string assetsDir) {
    log_ = std::make_shared<TestLog>();
    engine::Log::addSink(log_);
    errors_ = std::make_shared<ErrorWatch>();
    engine::Log::addSink(errors_);
    engine::EngineConfig config;
    config.dataDir = data_.str();
    config.cacheDir = cache_.str();
    config.assetsDir = std::move(assetsDir);
    config.manualClocks = true;
    engine_ = std::make_unique<engine::Engine>(config);
    wall_ = std::make_shared<engine::ManualWallClock>();
    engine_->setWallClock(wall_);
}

EngineHarness::~EngineHarness() {
    // The engine goes first so that errors logged during its shutdown still reach the sinks.
    engine_.reset();
    engine::Log::removeSink(log_);
    engine::Log::removeSink(errors_);
    auto announced = expectedErrors_;
    for (auto& text : log_->lookedFor()) announced.push_back(std::move(text));
    for (const auto& line : errors_->unexpected(announced)) ADD_FAILURE() << "unexpected error in the log: " << line;
}

void EngineHarness::step(double realDt) { engine_->step(realDt); }

void EngineHarness::runFor(double seconds, double dt) {
    // The small slack absorbs rounding: 60 frames of 1/60 s may add up to just under 1 s, which
    // would otherwise cost an extra frame.
    double target = engine_->clocks().realTime + seconds - 1e-9;
    while (engine_->clocks().realTime < target) engine_->step(dt);
}

bool EngineHarness::runUntil(const std::function<bool()>& predicate, double limitSeconds, double dt) {
    double target = engine_->clocks().realTime + limitSeconds;
    // The predicate is tested before the limit, so the last frame still counts, and no frame runs
    // if it holds already.
    while (!predicate()) {
        if (engine_->clocks().realTime >= target) return false;
        engine_->step(dt);
    }
    return true;
}

bool EngineHarness::waitFor(const std::function<bool()>& predicate, double realSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // A zero-length frame lets the engine take in finished work without moving its clocks.
        engine_->step(0);
        std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool EngineHarness::pumpUntil(const std::function<bool()>& predicate, double realSeconds, double dt) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!predicate()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine_->step(dt);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

bool EngineHarness::settle(double realSeconds) {
    // Quiet for a few frames in a row: a routine that waited on an answer ends in the frames after it.
    constexpr int kQuietFrames = 3;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    for (int quiet = 0; quiet < kQuietFrames;) {
        engine_->step(0);
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        // Sampled before the wait below: a job that ends during that wait may have posted work
        // that needs another frame, so this round must not count as quiet.
        const bool busy = engine_->backgroundJobs() > 0 || engine_->hasPostedWork();
        engine_->waitForBackgroundJobs(left);
        quiet = busy ? 0 : quiet + 1;
    }
    return true;
}

void EngineHarness::advanceWallClock(double seconds) {
    // The wall clock moves first so that the frame already sees the new time.
    wall_->advance(seconds);
    engine_->step(seconds);
}

}  // namespace testing_support
