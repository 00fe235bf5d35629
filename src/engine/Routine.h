/*
 * Defines the coroutine type for frame-driven routines, the waits they can co_await and the record
 * a scheduler reads. A co_await goes through promise_type::await_transform to an awaiter, which
 * stores the condition and the suspended frame in the shared RoutineState and sets kWaiting. An
 * awaited child routine gets its parent's state, so one record serves the whole chain and
 * resumePoint leads to its innermost frame. When the child ends, control passes straight back to
 * the parent, along with any exception.
 */
#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Component;
// A declaration is enough here, because TaskAwaiter is a template and needs the full Task only
// when it is instantiated.
template <class T> class Task;

// Waits a routine or task can co_await.
struct WaitSeconds { double seconds; };     // game time; stands still at time scale 0
struct WaitRealtime { double seconds; };    // real time; runs during a pause
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil { std::function<bool()> predicate; };
// The opposite of WaitUntil: Condition::from negates the predicate, so both end up as one kind.
struct WaitWhile { std::function<bool()> predicate; };
struct WallDelay { double milliseconds; };  // wall-clock delay of async methods

inline WaitSeconds waitSeconds(double s) { return {s}; }
inline WaitRealtime waitRealtime(double s) { return {s}; }
inline NextFrame nextFrame() { return {}; }
inline EndOfFrame endOfFrame() { return {}; }
inline WaitUntil waitUntil(std::function<bool()> p) { return {std::move(p)}; }
inline WaitWhile waitWhile(std::function<bool()> p) { return {std::move(p)}; }
inline WallDelay delay(double milliseconds) { return {milliseconds}; }

// Lists the exact wait types, so the generic await_transform does not catch routines, tasks or
// other types.
template <class W>
concept FrameWait = std::is_same_v<W, WaitSeconds> || std::is_same_v<W, WaitRealtime> ||
    std::is_same_v<W, NextFrame> || std::is_same_v<W, EndOfFrame> || std::is_same_v<W, WaitUntil> ||
    std::is_same_v<W, WaitWhile> || std::is_same_v<W, WallDelay>;

// When a suspended routine may go on.
struct Condition {
    // The kind tells which field counts: until for the two time kinds, frame for Frame and
    // EndOfFrame, predicate for Predicate. The other fields may hold leftovers from an earlier
    // wait.
    enum class Kind { GameTime, RealTime, Frame, EndOfFrame, Predicate } kind = Kind::Frame;
    double until = 0;
    uint64_t frame = 0;
    std::function<bool()> predicate;
    static Condition from(const WaitSeconds& w);
    static Condition from(const WaitRealtime& w);
    static Condition from(const NextFrame& w);
    static Condition from(const EndOfFrame& w);
    static Condition from(WaitUntil w);
    static Condition from(WaitWhile w);
    static Condition from(const WallDelay& w);
};

// A wait on game or real time, or on a frame: a condition without a predicate.
struct TimedWait {
    Condition::Kind kind = Condition::Kind::Frame;
    double until = 0;
    uint64_t frame = 0;
    static TimedWait from(const WaitSeconds& w);
    static TimedWait from(const WaitRealtime& w);
    static TimedWait from(const NextFrame& w);
    static TimedWait from(const EndOfFrame& w);
    static TimedWait from(const WallDelay& w);
};

// Scheduler record of one running routine (or of one frame wait of a task).
struct RoutineState {
    uint64_t id = 0;
    Component* owner = nullptr;
    // Shared, so it can still be read after the owner is freed, when the raw owner pointer must
    // not be followed.
    std::shared_ptr<bool> ownerAlive;
    std::string name;
    std::coroutine_handle<> root;         // owned frame; null for a task's wait
    std::coroutine_handle<> resumePoint;  // innermost suspended frame
    const uint64_t* frameCount = nullptr;  // the engine's frame count, for waits on the next frame
    Condition condition;
    // The scheduling state in one byte, so the frame loop tells a resumable routine with one test.
    enum Flag : uint8_t { kWaiting = 1, kDone = 2, kCancelled = 4, kRunning = 8 };
    // Flags combine: a waiting routine that is cancelled holds 1 | 4 = 5, which is not equal to
    // kWaiting, so resumable() turns false though waiting() stays true.
    uint8_t flags = 0;
    bool waiting() const { return flags & kWaiting; }
    bool done() const { return flags & kDone; }
    bool cancelled() const { return flags & kCancelled; }
    bool running() const { return flags & kRunning; }
    // Suspended on a wait, and neither running, done nor cancelled.
    bool resumable() const { return flags == kWaiting; }
    void set(Flag flag) { flags = static_cast<uint8_t>(flags | flag); }
    void clear(Flag flag) { flags = static_cast<uint8_t>(flags & ~flag); }
};

// A weak view of a routine: it does not keep the record alive, and a default or expired handle
// reports not running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    // Wider than RoutineState::running(): a routine suspended on a wait counts too, until it is
    // done or cancelled.
    bool running() const { auto s = state_.lock(); return s && !s->done() && !s->cancelled(); }
    std::shared_ptr<RoutineState> lock() const { return state_.lock(); }
private:
    std::weak_ptr<RoutineState> state_;
};

// A frame-driven routine owned by a component; started with Component::startRoutine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // Stores a full condition; in practice it serves WaitUntil and WaitWhile, as the other waits
    // have closer overloads of await_transform.
    struct WaitAwaiter {
        RoutineState* state;
        Condition condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            state->condition = std::move(condition);
            // This is the frame that hit the wait, perhaps a nested child's, so resuming goes
            // there and not to the root.
            state->resumePoint = h;
            state->set(RoutineState::kWaiting);
        }
        void await_resume() const noexcept {}
    };

    // A timed wait, written into the state without building a condition.
    struct TimedAwaiter {
        RoutineState* state;
        TimedWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            Condition& c = state->condition;
            c.kind = wait.kind;
            c.until = wait.until;
            c.frame = wait.frame;
            // Frees what an earlier predicate captured, such as a finished task's state; the test
            // skips the assignment when there is none.
            if (c.predicate) c.predicate = nullptr;
            state->resumePoint = h;
            state->set(RoutineState::kWaiting);
        }
        void await_resume() const noexcept {}
    };

    // A wait on the next frame: only the frame and the kind are read for it.
    struct NextFrameAwaiter {
        RoutineState* state;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) {
            Condition& c = state->condition;
            c.kind = Condition::Kind::Frame;
            // Read at the moment of suspension through the state's pointer, which must be set by
            // then; this avoids looking up the current engine.
            c.frame = *state->frameCount;
            if (c.predicate) c.predicate = nullptr;
            state->resumePoint = h;
            state->set(RoutineState::kWaiting);
        }
        void await_resume() const noexcept {}
    };

    // Runs a child routine inside its parent and owns the child's frame. The awaiter lives in the
    // parent's frame, so destroying the root destroys the whole chain of suspended children.
    struct ChildAwaiter {
        Handle child;
        // An empty or finished child does not suspend the parent.
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
            child.promise().continuation = parent;
            // Returning the handle starts the child at once, in the same resume; the continuation
            // must be set first, as the child may finish without ever waiting.
            return child;
        }
        void await_resume() {
            // Rethrows in the parent at its co_await, so an uncaught exception climbs one routine
            // at a time.
            if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
        }
        ~ChildAwaiter() { if (child) child.destroy(); }
        // The child needs the state before its body runs, because its own waits write there.
        ChildAwaiter(Handle h, RoutineState* state) : child(h) { if (child) child.promise().state = state; }
        // A copy would destroy the child's frame a second time.
        ChildAwaiter(const ChildAwaiter&) = delete;
    };

    // Waits for a task by polling: the task does not resume the routine, which goes on once the
    // predicate has seen it done.
    template <class T>
    struct TaskAwaiter {
        RoutineState* state;
        Task<T> task;
        bool await_ready() const noexcept { return task.done(); }
        void await_suspend(std::coroutine_handle<> h) {
            auto s = task.sharedState();
            // Captures the shared state by value, so the predicate can still read done whatever
            // becomes of the awaiter.
            state->condition = Condition::from(WaitUntil{[s] { return s->done; }});
            state->resumePoint = h;
            state->set(RoutineState::kWaiting);
        }
        T await_resume() { return task.result(); }
    };

    struct promise_type {
        RoutineState* state = nullptr;
        // The parent to go back to at the end; null for a root.
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine{Handle::from_promise(*this)}; }
        // The body waits for the first resume, which leaves time to set state; an awaiter made
        // before that would hold a null pointer.
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                auto c = h.promise().continuation;
                // Hands over to the parent without nesting another resume on the stack; a root has
                // no parent and returns to whoever resumed it.
                return c ? c : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        // Suspending at the end keeps the frame, so done() and the stored exception can still be
        // read until the owner destroys it.
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        // Kept rather than thrown out of resume; for a child, ChildAwaiter rethrows it.
        void unhandled_exception() { exception = std::current_exception(); }

        // As the promise defines await_transform, only types with an overload here can be awaited.
        // These plain overloads win over the template for the same type.
        TimedAwaiter await_transform(WaitSeconds w) { return TimedAwaiter{state, TimedWait::from(w)}; }
        TimedAwaiter await_transform(WaitRealtime w) { return TimedAwaiter{state, TimedWait::from(w)}; }
        NextFrameAwaiter await_transform(NextFrame) { return NextFrameAwaiter{state}; }
        TimedAwaiter await_transform(EndOfFrame w) { return TimedAwaiter{state, TimedWait::from(w)}; }
        TimedAwaiter await_transform(WallDelay w) { return TimedAwaiter{state, TimedWait::from(w)}; }
        template <FrameWait W>
        WaitAwaiter await_transform(W w) { return WaitAwaiter{state, Condition::from(std::move(w))}; }
        // Takes an rvalue, since the awaiter takes over the child's frame and leaves the Routine
        // empty.
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter(child.release(), state); }
        template <class T>
        TaskAwaiter<T> await_transform(Task<T> task) { return TaskAwaiter<T>{state, std::move(task)}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        // Destroys the frame held so far before taking the other; the self test keeps it from
        // destroying the one it is about to take.
        if (this != &o) { if (handle_) handle_.destroy(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    // A routine dropped before release() is destroyed here without its body having run.
    ~Routine() { if (handle_) handle_.destroy(); }
    // Gives up ownership: the caller must now destroy the frame.
    Handle release() { return std::exchange(handle_, {}); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

}  // namespace engine
