#include "support/EngineHarness.h"

#include <chrono>
#include <thread>

namespace testing_support {

std::string EngineHarness::defaultAssetsDir() { return HOTEL_SOURCE_ASSETS; }

EngineHarness::EngineHarness(std::string assetsDir) {
    log_ = std::make_shared<engine::MemorySink>();
    engine::Log::addSink(log_);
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
    engine_.reset();
    engine::Log::removeSink(log_);
}

void EngineHarness::step(double realDt) { engine_->step(realDt); }

void EngineHarness::runFor(double seconds, double dt) {
    double target = engine_->clocks().realTime + seconds - 1e-9;
    while (engine_->clocks().realTime < target) engine_->step(dt);
}

bool EngineHarness::runUntil(const std::function<bool()>& predicate, double limitSeconds, double dt) {
    double target = engine_->clocks().realTime + limitSeconds;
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

void EngineHarness::advanceWallClock(double seconds) {
    wall_->advance(seconds);
    engine_->step(seconds);
}

}  // namespace testing_support
