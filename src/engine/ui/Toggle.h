#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine::ui {

// An on/off switch; listeners hear every change of value.
class Toggle : public Component {
public:
    bool isOn() const { return on_; }
    // Sets the value; listeners run only when it changes and `notify` is set.
    void setIsOn(bool on, bool notify = true);
    void addValueChangedListener(std::function<void(bool)> fn) { onChanged_.add(std::move(fn)); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool accepts() const { return interactable_ && isActiveAndEnabled(); }
    // A press flips the value: queued for the next input phase, or at once.
    void click();
    bool clickNow();

private:
    Listeners<bool> onChanged_;
    bool on_ = false;
    bool interactable_ = true;
};

}  // namespace engine::ui
