#include "engine/anim/Tween.h"

#include <cmath>
#include <type_traits>

#include "engine/Engine.h"

namespace engine {

namespace {
template <class F>
void guarded(const char* what, const F& fn) {
    if constexpr (std::is_constructible_v<bool, const F&>)
        if (!fn) return;
    if (auto* e = Engine::tryCurrent()) e->guard(nullptr, what, fn);
    else fn();
}
}  // namespace

Tween::Tween(double duration, std::function<void()> begin, Apply apply, std::shared_ptr<void> state)
    : duration_(std::isnan(duration) || duration < 0 ? 0 : duration),
      begin_(std::move(begin)),
      apply_(std::move(apply)),
      state_(std::move(state)) {}

Tween& Tween::setLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::bindTo(const Object& target) {
    hasTarget_ = true;
    targetPtr_ = &target;
    targetAlive_ = target.aliveToken();
    return *this;
}

bool Tween::targetGone() const {
    return hasTarget_ && (!targetAlive_ || !*targetAlive_ || targetPtr_->isDestroyed());
}

void Tween::start() {
    if (started_) return;
    started_ = true;
    guarded("tween start", begin_);
}

float Tween::finalProgress() const {
    if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) return ease(ease_, 0);
    return ease(ease_, 1);
}

void Tween::finish() {
    if (dead_) return;
    start();
    dead_ = true;
    completed_ = true;
    if (apply_) guarded("tween", [&] { apply_(finalProgress()); });
    completedLoops_ = loops_ > 0 ? loops_ : completedLoops_;
    guarded("tween completion", onComplete_);
}

void Tween::kill(bool complete) {
    if (dead_) return;
    if (complete && !targetGone()) {
        finish();
        return;
    }
    dead_ = true;
}

bool Tween::advance(double gameDt, double realDt) {
    if (dead_) return false;
    if (targetGone()) {
        dead_ = true;
        return false;
    }
    if (paused_) return true;
    elapsed_ += mode_ == TimeMode::Real ? realDt : gameDt;
    if (elapsed_ < delay_) return true;
    start();
    if (dead_) return false;  // killed by its own start callback
    double t = elapsed_ - delay_;
    if (duration_ <= 0) {
        finish();
        return false;
    }
    double loopIndex = std::floor(t / duration_);
    if (loops_ > 0 && loopIndex >= loops_) {
        finish();
        return false;
    }
    completedLoops_ = static_cast<int>(loopIndex);
    double local = (t - loopIndex * duration_) / duration_;
    bool forward = loopType_ == LoopType::Restart || static_cast<long long>(loopIndex) % 2 == 0;
    float p = static_cast<float>(forward ? local : 1 - local);
    if (apply_) guarded("tween", [&] { apply_(ease(ease_, p)); });
    guarded("tween update", onUpdate_);
    return !dead_;
}

}  // namespace engine
