#include "engine/anim/Animator.h"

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
    if (current_.empty() && !controller_->defaultState.empty()) play(controller_->defaultState);
}

void Animator::setController(AnimatorController controller) {
    controller_ = std::make_shared<AnimatorController>(std::move(controller));
    findState();
}

bool Animator::loadController(const std::string& assetPath) {
    auto c = Engine::current().service<AnimatorControllers>().load(assetPath);
    if (!c) return false;
    controller_ = std::move(c);
    findState();
    return true;
}

void Animator::findState() {
    auto it = controller_->states.find(current_);
    state_ = it == controller_->states.end() ? nullptr : &it->second;
    if (!current_.empty() && !state_) current_.clear();
    if (current_.empty() && !controller_->defaultState.empty() && woken_) play(controller_->defaultState);
}

AnimatorController& Animator::editController() {
    if (controller_.use_count() > 1) {
        controller_ = std::make_shared<AnimatorController>(*controller_);
        auto it = controller_->states.find(current_);
        state_ = it == controller_->states.end() ? nullptr : &it->second;
    }
    return const_cast<AnimatorController&>(*controller_);
}

void Animator::addState(const std::string& name, double length, bool loop) {
    editController().states[name] = {std::isfinite(length) && length > 0 ? length : 0, loop};
}

void Animator::addTrigger(const std::string& trigger, const std::string& state) { editController().triggers[trigger] = state; }

bool Animator::hasState(std::string_view name) const { return controller_->states.count(std::string(name)) > 0; }

bool Animator::play(const std::string& name) {
    auto found = controller_->states.find(name);
    if (found == controller_->states.end()) {
        logWarning("Animator on '" + gameObject().name() + "' has no state '" + name + "'");
        return false;
    }
    current_ = name;
    state_ = &found->second;
    time_ = 0;
    ended_ = false;
    // The oldest entries go a limit's worth at a time, so a play moves no strings.
    if (history_.size() >= 2 * kHistoryLimit)
        history_.erase(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(kHistoryLimit));
    history_.push_back(name);
    return true;
}

std::vector<std::string> Animator::history() const {
    const size_t from = history_.size() > kHistoryLimit ? history_.size() - kHistoryLimit : 0;
    return {history_.begin() + static_cast<std::ptrdiff_t>(from), history_.end()};
}

bool Animator::setTrigger(const std::string& name) {
    auto it = controller_->triggers.find(name);
    if (it != controller_->triggers.end()) return play(it->second);
    if (hasState(name)) return play(name);
    logWarning("Animator on '" + gameObject().name() + "' has no trigger '" + name + "'");
    return false;
}

double Animator::normalizedTime() const {
    const auto* s = state();
    if (!s) return 0;
    if (s->length <= 0) return 1;
    double n = time_ / s->length;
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
    if (s->length <= 0) {
        ended_ = !s->loop;
        if (ended_) onClipEnd_.invoke(this, "onClipEnd", std::string(current_));
        return;
    }
    double before = std::floor(time_ / s->length);
    time_ += dt;
    double after = std::floor(time_ / s->length);
    if (after <= before) return;
    if (!s->loop) {
        ended_ = true;
        time_ = s->length;
    }
    onClipEnd_.invoke(this, "onClipEnd", std::string(current_));
}

}  // namespace engine
