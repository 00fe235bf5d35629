/*
 * Defers callbacks by posting them to the engine or by waiting in a coroutine.
 */
#include "platform/device/Deferred.h"

#include "engine/Engine.h"
#include "engine/Task.h"

namespace platform {

namespace {

// fn is taken by value so that the coroutine frame owns it across the wait.
engine::Task<void> waitThenRun(double seconds, std::function<void()> fn) {
    auto wait = engine::waitRealtime(seconds);
    co_await wait;
    if (fn) fn();
}

}  // namespace

void runLater(double seconds, std::function<void()> fn) {
    if (seconds < 0 || !fn) return;
    if (seconds == 0) {
        engine::Engine::current().post(std::move(fn));
        return;
    }
    auto task = waitThenRun(seconds, std::move(fn));
    (void)task;
}

}  // namespace platform
