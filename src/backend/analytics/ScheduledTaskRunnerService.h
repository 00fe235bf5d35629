#pragma once
#include <functional>
#include <memory>

#include "engine/Task.h"

namespace backend {

// Runs a piece of asynchronous work again and again with a wait after each run; a one-slot
// guard keeps runs from overlapping. The first run starts at once.
class ScheduledTaskRunnerService {
public:
    using Work = std::function<engine::Task<void>()>;

    explicit ScheduledTaskRunnerService(int delayMilliseconds);

    // Completes when the loop ends (after RequestStop).
    engine::Task<void> StartAsync(Work work);
    void RequestStop();
    void SetDelayMiliseconds(int delayMilliseconds);
    int DelayMilliseconds() const { return state_->delay; }
    bool IsRunning() const { return state_->running; }
    bool IsBusy() const { return !state_->slotFree; }  // a run is in progress
    int Runs() const { return state_->runs; }

private:
    struct State {
        int delay = 0;
        bool slotFree = true;
        bool running = false;
        bool cancelled = false;
        int runs = 0;
    };
    static engine::Task<void> loop(std::shared_ptr<State> state, Work work);
    static engine::Task<void> runOnce(std::shared_ptr<State> state, Work work);
    std::shared_ptr<State> state_;
};

}  // namespace backend
