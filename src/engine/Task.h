#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/Routine.h"

namespace engine {

namespace detail {
// The engine destroys task frames still suspended when it shuts down.
void registerTaskFrame(std::coroutine_handle<> h);
void unregisterTaskFrame(std::coroutine_handle<> h);
// Suspends h until the condition holds; resumed by the frame loop.
void suspendUntil(std::coroutine_handle<> h, Condition condition);
// Runs job on a worker thread, then resumes h on the main thread.
void runInBackground(std::function<void()> job, std::coroutine_handle<> h);
void logUnobservedTaskFailure(std::exception_ptr e);

template <class T>
struct TaskState {
    bool done = false;
    bool observed = false;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr exception;
    std::coroutine_handle<> continuation;
    std::vector<std::function<void()>> onDone;
    ~TaskState() { if (exception && !observed) logUnobservedTaskFailure(exception); }
};

template <class T, class Promise>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> h) noexcept {
            auto s = h.promise().state;  // keep alive past destroy
            s->done = true;
            auto cont = s->continuation;
            auto callbacks = std::move(s->onDone);
            h.destroy();
            for (auto& cb : callbacks) cb();
            return cont ? cont : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { state->exception = std::current_exception(); }
    ~TaskPromiseBase() { detail::unregisterTaskFrame(std::coroutine_handle<Promise>::from_promise(static_cast<Promise&>(*this))); }

    struct WaitAwaiter {
        Condition condition;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) { suspendUntil(h, std::move(condition)); }
        void await_resume() const noexcept {}
    };
    template <FrameWait W>
    WaitAwaiter await_transform(W w) { return WaitAwaiter{Condition::from(std::move(w))}; }
    template <class A>
        requires(!FrameWait<std::decay_t<A>>)
    decltype(auto) await_transform(A&& a) { return std::forward<A>(a); }
};
}  // namespace detail

// An asynchronous method; it starts at once and its continuations run on the main thread.
template <class T = void>
class [[nodiscard]] Task {
public:
    using State = detail::TaskState<T>;

    struct promise_type : detail::TaskPromiseBase<T, promise_type> {
        Task get_return_object() {
            detail::registerTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this));
            return Task{this->state};
        }
        template <class U>
        void return_value(U&& v) requires(!std::is_void_v<T>) { this->state->value = std::forward<U>(v); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<State> s) : state_(std::move(s)) {}

    bool valid() const { return static_cast<bool>(state_); }
    bool done() const { return state_ && state_->done; }
    bool failed() const { return done() && state_->exception; }
    const std::shared_ptr<State>& sharedState() const { return state_; }

    // The result, by value (a copy when T can be copied, so it can be read again); rethrows the
    // task's exception.
    T result() {
        state_->observed = true;
        if (state_->exception) std::rethrow_exception(state_->exception);
        if constexpr (std::is_void_v<T>) return;
        else if constexpr (std::is_copy_constructible_v<T>) return *state_->value;
        else return std::move(*state_->value);
    }
    // Runs fn on the main thread when the task ends (at once if it has).
    void then(std::function<void()> fn) {
        if (done()) fn();
        else state_->onDone.push_back(std::move(fn));
    }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(std::coroutine_handle<> h) {
        // The first awaiter is the continuation; later ones resume from the completion callbacks.
        if (!state_->continuation) state_->continuation = h;
        else state_->onDone.push_back([h] { h.resume(); });
    }
    T await_resume() { return result(); }

private:
    std::shared_ptr<State> state_;
};

template <>
struct Task<void>::promise_type : detail::TaskPromiseBase<void, Task<void>::promise_type> {
    Task get_return_object() {
        detail::registerTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this));
        return Task{this->state};
    }
    void return_void() {}
};

// Runs fn on a worker thread; the awaiting coroutine goes on on the main thread with its result.
template <class T>
struct BackgroundAwaiter {
    std::function<T()> fn;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr exception;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        detail::runInBackground([this] {
            try {
                if constexpr (std::is_void_v<T>) fn();
                else value = fn();
            } catch (...) {
                exception = std::current_exception();
            }
        }, h);
    }
    T await_resume() {
        if (exception) std::rethrow_exception(exception);
        if constexpr (!std::is_void_v<T>) return std::move(*value);
    }
};

template <class F>
auto runAsync(F fn) -> BackgroundAwaiter<std::invoke_result_t<F>> {
    BackgroundAwaiter<std::invoke_result_t<F>> a;
    a.fn = std::move(fn);
    return a;
}

}  // namespace engine
