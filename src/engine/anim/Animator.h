#pragma once
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// An animation controller: plays named states whose clips have fixed lengths.
// Time runs while the component is enabled and active (disabling it pauses the clip).
class Animator : public Component {
public:
    static constexpr size_t kHistoryLimit = 32;  // states kept in history()

    void awake() override;
    void update() override;

    void setController(AnimatorController controller);
    // Loads a controller from a JSON text asset, read and parsed once per engine; on failure logs an
    // error and keeps the current one.
    bool loadController(const std::string& assetPath);
    void addState(const std::string& name, double length, bool loop = false);
    void addTrigger(const std::string& trigger, const std::string& state);
    const AnimatorController& controller() const { return *controller_; }
    bool hasState(std::string_view name) const;

    // Starts the state from its beginning (also when it is the current one). An unknown state logs a warning.
    bool play(const std::string& state);
    // Plays the state the trigger names (or the state of that name).
    bool setTrigger(const std::string& name);

    const std::string& currentState() const { return current_; }
    bool isInState(std::string_view name) const { return current_ == name; }
    // Time in the state divided by its clip length: 0..1 for a clip that stops, growing for a looping one.
    double normalizedTime() const;
    // A stopping clip plays until it ends; a looping one plays until another state is played.
    bool isPlaying() const;

    AnimatorUpdateMode updateMode() const { return mode_; }
    void setUpdateMode(AnimatorUpdateMode m) { mode_ = m; }
    float speed() const { return speed_; }
    void setSpeed(float s) { speed_ = s < 0 ? 0 : s; }

    // Heard with the state's name each time its clip reaches its end (every cycle for a looping state).
    void addClipEndListener(std::function<void(const std::string&)> fn) { onClipEnd_.add(std::move(fn)); }
    // The states played, in order: the latest kHistoryLimit.
    std::vector<std::string> history() const;

private:
    const AnimatorController::State* state() const { return state_; }
    AnimatorController& editController();  // a copy of its own before a change
    void findState();
    // The frame's time added and the clip's cycle worked out again; off the fast path of update().
    [[gnu::noinline]] void advance(const AnimatorController::State& s, double dt);
    // The clip's end reached: heard by the listeners.
    void clipEnded();
    std::shared_ptr<const AnimatorController> controller_ = std::make_shared<AnimatorController>();
    const AnimatorController::State* state_ = nullptr;  // of current_, in controller_
    std::string current_;
    double time_ = 0;
    // The cycle of the clip that time_ is in and a time up to which that cycle holds: while time_ grows to no
    // more than cycleHoldsUntil_, no clip end can come. Known until time_ is set anew (a play, a stopping
    // clip's end) or a length may change (an edit of the controller, another controller, another state).
    bool cycleKnown_ = false;
    double cycle_ = 0;
    double cycleHoldsUntil_ = 0;
    bool ended_ = false;
    bool woken_ = false;
    AnimatorUpdateMode mode_ = AnimatorUpdateMode::Normal;
    float speed_ = 1;
    Listeners<const std::string&> onClipEnd_;
    // The latest states played, oldest first from historyNext_ once full: each play overwrites one.
    std::array<std::string, kHistoryLimit> history_;
    size_t historyNext_ = 0;
    size_t historyCount_ = 0;
};

}  // namespace engine
