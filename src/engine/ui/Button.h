#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine::ui {

// A pressable button. Clicks reach the listeners only while it is interactable, enabled and active.
class Button : public Component {
public:
    void addClickListener(std::function<void()> fn) { onClick_.add(std::move(fn)); }  // for the button's life
    Connection connectClickListener(std::function<void()> fn) { return onClick_.connect(std::move(fn)); }
    void removeAllListeners() { onClick_.clear(); }
    size_t listenerCount() const { return onClick_.size(); }

    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    // Whether a click now would be delivered.
    bool accepts() const { return interactable_ && isActiveAndEnabled(); }

    // Queues a click for the input phase of the next frame.
    void click();
    // Delivers a click at once; false when the button refuses it.
    bool clickNow();
    // Clicks delivered to the listeners so far.
    unsigned clickCount() const { return clicks_; }

private:
    Listeners<> onClick_;
    bool interactable_ = true;
    unsigned clicks_ = 0;
};

}  // namespace engine::ui
