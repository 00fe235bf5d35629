#pragma once
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Task.h"

namespace game {

// The shared base of screens: plays "Appear" when shown, pushes its currency-bar state (when it
// has one) and on Close plays "Disappear", pops the bar, waits a wall-clock moment and switches
// its machine to child 0, or destroys its own object when it is not a state of a machine.
class ScreenState : public engine::Component {
public:
    static constexpr const char* kAppear = "Appear";
    static constexpr const char* kDisappear = "Disappear";

    // The bar state pushed while the screen shows; nullopt leaves the bar alone.
    void SetBarState(std::optional<std::string> state) { barState_ = std::move(state); }
    // Wall-clock wait between "Disappear" and the hand-over, 150..250 ms.
    void SetCloseDelayMs(double ms);

    // Starts the hand-over; a second call while closing does nothing.
    void Close();
    bool IsClosing() const { return closing_; }
    bool IsShown() const { return shown_; }

    void onEnable() final;
    void onDisable() final;

protected:
    virtual void OnShow() {}
    virtual void OnHide() {}
    // Right before the hand-over, after the wait.
    virtual void OnClosed() {}
    // The state of its machine a closing screen hands over to; empty: child 0.
    virtual std::string CloseTo() const { return {}; }
    // Plays a state of the object's animator when it has one.
    void PlayAnimation(const std::string& state);

private:
    engine::Task<void> handOver();

    std::optional<std::string> barState_;
    double closeDelayMs_ = 250;
    bool closing_ = false;
    bool shown_ = false;
    bool pushed_ = false;
    engine::Task<void> closingTask_;
};

}  // namespace game
