/*
 * Plays named clip states by keeping a clock for the current state rather than touching any
 * graphics. A controller supplies the states, triggers and default state; play() and setTrigger()
 * choose the state, and update() moves its time and reports clip ends. The default state waits for
 * awake(), so a controller set before then does not start playing by itself.
 */
#include "engine/Animator.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

void Animator::awake() {
    woken_ = true;
    if (current_.empty() && !controller_.defaultState.empty()) play(controller_.defaultState);
}

void Animator::setController(AnimatorController controller) {
    controller_ = std::move(controller);
    // A current state that the new controller also has keeps its time; one it lacks is dropped,
    // which lets the default state take over below.
    if (!current_.empty() && !controller_.states.count(current_)) current_.clear();
    if (current_.empty() && !controller_.defaultState.empty() && woken_) play(controller_.defaultState);
}

bool Animator::loadController(const std::string& assetPath) {
    auto text = Resources::get().loadText(assetPath);
    if (!text) {
        logError("Animator controller '" + assetPath + "' not found");
        return false;
    }
    std::string error;
    auto c = AnimatorController::fromJson(*text, error);
    if (!c) {
        logError("Animator controller '" + assetPath + "' is invalid: " + error);
        return false;
    }
    setController(std::move(*c));
    return true;
}

void Animator::addState(const std::string& name, double length, bool loop) {
    // A NaN, infinite, zero or negative length is stored as 0, so the divisions by length
    // elsewhere need to test only for 0.
    controller_.states[name] = {std::isfinite(length) && length > 0 ? length : 0, loop};
}

void Animator::addTrigger(const std::string& trigger, const std::string& state) { controller_.triggers[trigger] = state; }

bool Animator::hasState(std::string_view name) const { return controller_.states.count(std::string(name)) > 0; }

const AnimatorController::State* Animator::state() const {
    auto it = controller_.states.find(current_);
    return it == controller_.states.end() ? nullptr : &it->second;
}

bool Animator::play(const std::string& name) {
    if (!hasState(name)) {
        logWarning("Animator on '" + gameObject().name() + "' has no state '" + name + "'");
        return false;
    }
    current_ = name;
    time_ = 0;
    ended_ = false;
    history_.push_back(name);
    return true;
}

bool Animator::setTrigger(const std::string& name) {
    auto it = controller_.triggers.find(name);
    // Triggers come first; a name that is no trigger but is a state plays that state directly.
    if (it != controller_.triggers.end()) return play(it->second);
    if (hasState(name)) return play(name);
    logWarning("Animator on '" + gameObject().name() + "' has no trigger '" + name + "'");
    return false;
}

double Animator::normalizedTime() const {
    const auto* s = state();
    if (!s) return 0;
    if (s->length <= 0) return 1;
    double n = time_ / s->length;
    // A looping state's value keeps growing: 5 seconds into a 2 second loop gives 2.5, while a
    // clip without loop stops at 1.
    return s->loop ? n : std::min(n, 1.0);
}

bool Animator::isPlaying() const {
    const auto* s = state();
    return s && (s->loop || !ended_);
}

void Animator::update() {
    const auto* s = state();
    if (!s || ended_) return;
    const auto& c = Engine::current().clocks();
    double dt = (mode_ == AnimatorUpdateMode::UnscaledTime ? c.unscaledDeltaTime : c.deltaTime) * speed_;
    // Copied because a listener may call play() and change current_ while the event is being
    // delivered.
    std::string name = current_;
    if (s->length <= 0) {
        ended_ = !s->loop;
        if (ended_) onClipEnd_.invoke(this, "onClipEnd", name);
        return;
    }
    // Whole lengths passed before and after the step are compared. With length 2, going from 1.9
    // to 2.1 moves the floor from 0 to 1 and reports an end; a step across several loops still
    // reports one.
    double before = std::floor(time_ / s->length);
    time_ += dt;
    double after = std::floor(time_ / s->length);
    if (after <= before) return;
    if (!s->loop) {
        ended_ = true;
        time_ = s->length;
    }
    onClipEnd_.invoke(this, "onClipEnd", name);
}

}  // namespace engine
