/*
 * Checks how the engine spreads a pause or a resume: components hear it first, then the connected
 * listeners, and a listener that throws does not keep the next one from hearing. The tests call
 * applicationPause directly on a harness engine and compare what was recorded on both sides.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"
#include "support/EngineHarness.h"

namespace {

struct PauseRecorder : engine::Component {
    std::vector<bool>* seen = nullptr;
    void onApplicationPause(bool paused) override { seen->push_back(paused); }
};

TEST(ApplicationPause, ComponentsThenListenersHearBothWaysAndARemovedListenerNoMore) {
    testing_support::EngineHarness h;
    std::vector<bool> components, listeners;
    auto& recorder = h.engine().createObject("Recorder").addComponent<PauseRecorder>();
    // The recorder writes through this pointer unchecked, so it must be set before the first
    // pause.
    recorder.seen = &components;
    engine::Connection token = h.engine().addApplicationPauseListener([&](bool paused) {
        EXPECT_EQ(components.size(), listeners.size() + 1);  // the components heard it first
        listeners.push_back(paused);
    });
    h.step();
    h.engine().applicationPause(true);
    EXPECT_TRUE(h.engine().applicationPaused());
    h.engine().applicationPause(false);
    EXPECT_FALSE(h.engine().applicationPaused());
    token.disconnect();
    h.engine().applicationPause(true);
    // The third call came after the disconnect, so the components hold one entry more than the
    // listeners.
    EXPECT_EQ(components, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(listeners, (std::vector<bool>{true, false}));
}

TEST(ApplicationPause, AListenerThatThrowsIsLoggedAndTheNextStillHears) {
    testing_support::EngineHarness h;
    int heard = 0;
    auto first = h.engine().addApplicationPauseListener([](bool) { throw std::runtime_error("boom"); });
    auto second = h.engine().addApplicationPauseListener([&](bool) { ++heard; });
    h.engine().applicationPause(true);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(h.log().contains("Exception in engine.application pause listener: boom"));
}

}  // namespace
