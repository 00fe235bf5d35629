/*
 * Plays one named state at a time from a controller table and tells listeners when its clip ends.
 * Everything that starts a state goes through play(), which resets the clock and records the name;
 * update() then adds frame time and hands over to advance() when a cycle boundary may have been
 * reached. Parsed controllers are shared between animators, so an edit first takes a private copy.
 * state_ points into the map of controller_, so whatever replaces the controller must look it up
 * again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/storage/Resources.h"

namespace engine {

namespace {

// Controllers parsed from their assets, one per path for the engine's life; failures are not kept.
class AnimatorControllers {
public:
    explicit AnimatorControllers(Engine&) {}
    std::shared_ptr<const AnimatorController> load(const std::string& assetPath) {
        if (auto it = loaded_.find(assetPath); it != loaded_.end()) return it->second;
        auto text = Resources::get().loadText(assetPath);
        if (!text) {
            logError("Animator controller '" + assetPath + "' not found");
            return nullptr;
        }
        std::string error;
        auto c = AnimatorController::fromJson(*text, error);
        if (!c) {
            logError("Animator controller '" + assetPath + "' is invalid: " + error);
            return nullptr;
        }
        auto shared = std::make_shared<AnimatorController>(std::move(*c));
        loaded_.emplace(assetPath, shared);
        return shared;
    }

private:
    std::map<std::string, std::shared_ptr<const AnimatorController>> loaded_;
};

}  // namespace

void Animator::awake() {
    woken_ = true;
    // A state played before waking is kept; the default starts only when nothing is current.
    if (current_.empty() && !controller_->defaultState.empty()) play(controller_->defaultState);
}

void Animator::setController(AnimatorController controller) {
    controller_ = std::make_shared<AnimatorController>(std::move(controller));
    cycleKnown_ = false;
    // state_ still points into the controller just replaced until this call renews it.
    findState();
}

bool Animator::loadController(const std::string& assetPath) {
    auto c = Engine::current().service<AnimatorControllers>().load(assetPath);
    if (!c) return false;
    controller_ = std::move(c);
    cycleKnown_ = false;
    findState();
    return true;
}

void Animator::findState() {
    auto it = controller_->states.find(current_);
    // When the new controller has a state of the same name, time_ and ended_ carry over, so the
    // clip goes on from where it was. Otherwise the name is cleared and, once awake has run, the
    // default state starts.
    state_ = it == controller_->states.end() ? nullptr : &it->second;
    if (!current_.empty() && !state_) current_.clear();
    if (current_.empty() && !controller_->defaultState.empty() && woken_) play(controller_->defaultState);
}

AnimatorController& Animator::editController() {
    cycleKnown_ = false;  // a length may change
    // More than one owner means that the loaded-asset table or another animator holds this
    // controller too, and a change in place would reach them.
    if (controller_.use_count() > 1) {
        controller_ = std::make_shared<AnimatorController>(*controller_);
        // The copy has map nodes of its own, so the pointer must move to them.
        auto it = controller_->states.find(current_);
        state_ = it == controller_->states.end() ? nullptr : &it->second;
    }
    // The cast is legal because each controller here is created as a non-const object and only
    // held through a pointer to const.
    return const_cast<AnimatorController&>(*controller_);
}

void Animator::addState(const std::string& name, double length, bool loop) {
    // NaN, infinite, zero and negative lengths are stored as 0, which the timing code handles
    // apart, before any division. Redefining the current state writes to the same map node, so
    // state_ stays valid and sees the new length.
    editController().states[name] = {std::isfinite(length) && length > 0 ? length : 0, loop};
}

void Animator::addTrigger(const std::string& trigger, const std::string& state) { editController().triggers[trigger] = state; }

bool Animator::hasState(std::string_view name) const { return controller_->states.count(std::string(name)) > 0; }

bool Animator::play(const std::string& name) {
    // state_ is current_'s: playing the current state again needs no lookup.
    const AnimatorController::State* found = state_ && name == current_ ? state_ : nullptr;
    // An unknown name returns before any field changes, so the running state and the history stay
    // as they were.
    if (!found) {
        auto it = controller_->states.find(name);
        if (it == controller_->states.end()) {
            logWarning("Animator on '" + gameObject().name() + "' has no state '" + name + "'");
            return false;
        }
        current_ = name;
        found = &it->second;
    }
    state_ = found;
    time_ = 0;
    cycleKnown_ = false;
    ended_ = false;
    history_[historyNext_] = name;
    historyNext_ = (historyNext_ + 1) % kHistoryLimit;
    historyCount_ = std::min(historyCount_ + 1, kHistoryLimit);
    return true;
}

std::vector<std::string> Animator::history() const {
    std::vector<std::string> out;
    out.reserve(historyCount_);
    // Until the ring is full the oldest entry is in slot 0; afterwards it is in the slot to be
    // overwritten next. After 33 plays historyNext_ is 1: slot 0 holds the 33rd, and reading
    // starts with the 2nd.
    const size_t first = historyCount_ < kHistoryLimit ? 0 : historyNext_;
    for (size_t i = 0; i < historyCount_; ++i) out.push_back(history_[(first + i) % kHistoryLimit]);
    return out;
}

bool Animator::setTrigger(const std::string& name) {
    // The trigger table wins over a state of the same name.
    auto it = controller_->triggers.find(name);
    if (it != controller_->triggers.end()) return play(it->second);
    if (hasState(name)) return play(name);
    logWarning("Animator on '" + gameObject().name() + "' has no trigger '" + name + "'");
    return false;
}

double Animator::normalizedTime() const {
    const auto* s = state();
    if (!s) return 0;
    // A clip without length counts as finished, which also avoids dividing by zero.
    if (s->length <= 0) return 1;
    double n = time_ / s->length;
    return s->loop ? n : std::min(n, 1.0);
}

bool Animator::isPlaying() const {
    const auto* s = state();
    return s && (s->loop || !ended_);
}

namespace {

// A time a little below where the clip's cycle `cycle` ends, checked to be one at which floor(time / length)
// is still `cycle` (division rounds, so the product alone may be an ulp off); -inf when the check fails.
double lastTimeInCycle(double cycle, double length) {
    constexpr double kBelow = 1 - 0x1p-50;  // a few ulps under the product, which may be an ulp off
    const double next = cycle + 1;
    const double t = next * length * kBelow;
    // Cycle 1 of a 0.5 s clip gives a time just under 1.0. With -inf no time passes the test in
    // update(), so each frame takes the full path through advance().
    return t / length < next ? t : -INFINITY;
}

}  // namespace

void Animator::update() {
    const auto* s = state();
    if (!s || ended_) return;
    const auto& c = Engine::current().clocks();
    const double dt = (mode_ == AnimatorUpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime) * speed_;
    // A negative or NaN step fails this test and has its cycle worked out by division.
    if (cycleKnown_ && dt >= 0) {
        const double t = time_ + dt;
        if (t <= cycleHoldsUntil_) {  // still in the same cycle: no clip end
            time_ = t;
            return;
        }
    }
    advance(*s, dt);
}

void Animator::advance(const AnimatorController::State& s, double dt) {
    // A stopping clip without length ends on its first update; a looping one never reports an end,
    // as it has no cycles to count.
    if (s.length <= 0) {
        cycleKnown_ = false;
        ended_ = !s.loop;
        if (ended_) clipEnded();
        return;
    }
    const double before = cycleKnown_ ? cycle_ : std::floor(time_ / s.length);
    time_ += dt;
    const double after = std::floor(time_ / s.length);
    cycle_ = after;
    cycleHoldsUntil_ = lastTimeInCycle(after, s.length);
    cycleKnown_ = true;
    // With length 0.5, going from 0.4 to 0.6 moves from cycle 0 to 1 and reports an end. A step
    // over several cycles reports just one. No change is normal here too, since cycleHoldsUntil_
    // lies slightly before the real boundary.
    if (after <= before) return;
    if (!s.loop) {
        ended_ = true;
        time_ = s.length;
        cycleKnown_ = false;
    }
    // Must come last: a listener may play another state or replace the controller, which resets
    // the fields set above and may leave `s` dangling.
    clipEnded();
}

// The name is passed as a copy because a listener that plays another state changes current_ during
// the call.
void Animator::clipEnded() { onClipEnd_.invoke(this, "onClipEnd", std::string(current_)); }

}  // namespace engine
