#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Easing.h"
#include "engine/Object.h"

namespace engine {

enum class TimeMode { Game, Real };  // game time follows the time scale; real time ignores it
enum class LoopType { Restart, Yoyo };

// One running interpolation. Made by the Tweens service, which advances it every frame.
class Tween {
public:
    using Apply = std::function<void(float)>;  // eased progress: 0 at the start, 1 at the end

    // `begin` runs once when the tween starts (after its delay), to read start values. `state` lives as long
    // as the tween: begin and apply may point into it.
    Tween(double duration, std::function<void()> begin, Apply apply, std::shared_ptr<void> state = nullptr);

    Tween& setEase(Ease e) { ease_ = e; return *this; }
    Tween& setDelay(double seconds) { delay_ = seconds > 0 ? seconds : 0; return *this; }
    // `loops` plays in all; -1 plays for ever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setTimeMode(TimeMode m) { mode_ = m; return *this; }
    Tween& setUnscaled(bool unscaled = true) { return setTimeMode(unscaled ? TimeMode::Real : TimeMode::Game); }
    Tween& onComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    Tween& onUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }
    // The tween dies, without completing, when the target is destroyed.
    Tween& bindTo(const Object& target);

    // Stops the tween; with `complete` it jumps to its end value and runs its completion callback.
    void kill(bool complete = false);
    void pause() { paused_ = true; }
    void play() { paused_ = false; }

    bool isActive() const { return !dead_; }
    bool isComplete() const { return completed_; }
    bool isPlaying() const { return !dead_ && !paused_ && started_; }
    bool isPaused() const { return paused_; }
    double duration() const { return duration_; }
    double delay() const { return delay_; }
    double elapsed() const { return elapsed_; }  // including the delay
    Ease easing() const { return ease_; }
    TimeMode timeMode() const { return mode_; }
    int loops() const { return loops_; }
    int completedLoops() const { return completedLoops_; }
    bool isBoundTo(const Object& target) const { return hasTarget_ && targetPtr_ == &target && !targetGone(); }
    bool targetGone() const;

    // Advances by one frame of game and real time; false once the tween is over.
    bool advance(double gameDt, double realDt);

private:
    void finish();
    void start();
    float finalProgress() const;

    double duration_;
    std::function<void()> begin_;
    Apply apply_;
    std::function<void()> onComplete_, onUpdate_;
    Ease ease_ = Ease::Linear;
    TimeMode mode_ = TimeMode::Game;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    int completedLoops_ = 0;
    double delay_ = 0;
    double elapsed_ = 0;
    bool started_ = false, paused_ = false, dead_ = false, completed_ = false;
    bool hasTarget_ = false;
    const Object* targetPtr_ = nullptr;
    std::shared_ptr<bool> targetAlive_;
    std::shared_ptr<void> state_;
};

}  // namespace engine
