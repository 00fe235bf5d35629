#include "backend/analytics/ScheduledTaskRunnerService.h"

#include <exception>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace backend {

ScheduledTaskRunnerService::ScheduledTaskRunnerService(int delayMilliseconds) : state_(std::make_shared<State>()) {
    state_->delay = delayMilliseconds;
}

void ScheduledTaskRunnerService::SetDelayMiliseconds(int delayMilliseconds) { state_->delay = delayMilliseconds; }

void ScheduledTaskRunnerService::RequestStop() { state_->cancelled = true; }

engine::Task<void> ScheduledTaskRunnerService::StartAsync(Work work) {
    // A new start replaces a stopped loop's state so that its old wait cannot resume it.
    if (state_->running) co_return;
    state_->cancelled = false;
    auto looping = loop(state_, std::move(work));
    co_await looping;
}

engine::Task<void> ScheduledTaskRunnerService::runOnce(std::shared_ptr<State> state, Work work) {
    state->slotFree = false;
    state->runs++;
    try {
        auto running = work();
        co_await running;
    } catch (const std::exception& e) {
        // A failed run is logged; the loop goes on with the next one.
        engine::logError(std::string("Background run failed: ") + e.what());
    } catch (...) {
        engine::logError("Background run failed");
    }
    state->slotFree = true;
}

engine::Task<void> ScheduledTaskRunnerService::loop(std::shared_ptr<State> state, Work work) {
    state->running = true;
    while (!state->cancelled) {
        if (state->slotFree) {
            // Not awaited here: a run that outlasts the wait only makes later turns skip.
            auto run = runOnce(state, work);
            auto runEnds = engine::waitUntil([state] { return state->slotFree || state->cancelled; });
            co_await runEnds;
            if (state->cancelled) break;
        }
        double until = engine::Time::realTime() + (state->delay > 0 ? state->delay : 0) / 1000.0 - 1e-9;
        if (state->delay > 0) {
            auto waitEnds = engine::waitUntil([state, until] { return state->cancelled || engine::Time::realTime() >= until; });
            co_await waitEnds;
        } else {
            co_await engine::nextFrame();
        }
    }
    state->running = false;
}

}  // namespace backend
