/*
 * Turns wait requests into conditions with absolute deadlines or frame numbers, read from the
 * current engine's clocks when the wait is made. It also links tasks to the engine: their frames
 * are registered with it, their waits are handed to it, and their background jobs go through it.
 */
#include "engine/Routine.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Task.h"

namespace engine {

namespace {
const Clocks& clocks() { return Engine::current().clocks(); }
// Taken off each deadline so that rounding in the clock does not cost an extra frame: a 0.5 s wait
// begun at 2.0 ends at 2.499999999.
constexpr double kEpsilon = 1e-9;

Condition timed(const TimedWait& w) { return Condition{w.kind, w.until, w.frame, {}}; }
}  // namespace

TimedWait TimedWait::from(const WaitSeconds& w) {
    return {Condition::Kind::GameTime, clocks().time + w.seconds - kEpsilon, 0};
}
TimedWait TimedWait::from(const WaitRealtime& w) {
    return {Condition::Kind::RealTime, clocks().realTime + w.seconds - kEpsilon, 0};
}
TimedWait TimedWait::from(const NextFrame&) { return {Condition::Kind::Frame, 0, clocks().frameCount}; }
TimedWait TimedWait::from(const EndOfFrame&) { return {Condition::Kind::EndOfFrame, 0, clocks().frameCount}; }
TimedWait TimedWait::from(const WallDelay& w) {
    // Wall-clock delays run on real time, which goes on while the game is paused.
    return {Condition::Kind::RealTime, clocks().realTime + w.milliseconds / 1000.0 - kEpsilon, 0};
}

Condition Condition::from(const WaitSeconds& w) { return timed(TimedWait::from(w)); }
Condition Condition::from(const WaitRealtime& w) { return timed(TimedWait::from(w)); }
Condition Condition::from(const NextFrame& w) { return timed(TimedWait::from(w)); }
Condition Condition::from(const EndOfFrame& w) { return timed(TimedWait::from(w)); }
// No clock is read here, so a predicate wait can be built without a current engine.
Condition Condition::from(WaitUntil w) { return Condition{Kind::Predicate, 0, 0, std::move(w.predicate)}; }
Condition Condition::from(WaitWhile w) {
    auto p = std::move(w.predicate);
    // The predicate is captured by value, since the condition outlives this call.
    return Condition{Kind::Predicate, 0, 0, [p] { return !p(); }};
}
Condition Condition::from(const WallDelay& w) { return timed(TimedWait::from(w)); }

namespace detail {
void registerTaskFrame(std::coroutine_handle<> h) {
    // Without a current engine this does nothing, whereas suspendUntil and runInBackground need
    // one.
    if (auto* e = Engine::tryCurrent()) e->registerTaskFrame(h);
}
void unregisterTaskFrame(std::coroutine_handle<> h) {
    if (auto* e = Engine::tryCurrent()) e->unregisterTaskFrame(h);
}
void suspendUntil(std::coroutine_handle<> h, Condition condition) {
    Engine::current().suspendUntil(h, std::move(condition));
}
void runInBackground(std::function<void()> job, std::coroutine_handle<> h) {
    // Looked up on the calling thread, and the job carries the pointer along.
    Engine* e = &Engine::current();
    e->runInBackground([e, job = std::move(job), h] {
        job();
        // The coroutine resumes through the engine's post, after the job has returned, not
        // directly inside the job.
        e->post([h] { h.resume(); });
    });
}
void logUnobservedTaskFailure(std::exception_ptr ex) {
    try {
        // An exception_ptr can be read only by rethrowing it, so ex must not be null.
        std::rethrow_exception(ex);
    } catch (const std::exception& err) {
        logError(std::string("Unobserved task failure: ") + err.what());
    } catch (...) {
        logError("Unobserved task failure");
    }
}
}  // namespace detail

}  // namespace engine
