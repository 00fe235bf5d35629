#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Listeners.h"

namespace engine::ui {

// A slider whose value lies in 0..1.
class Slider : public Component {
public:
    float value() const { return value_; }
    // Clamps to 0..1; listeners run only when the value changes and `notify` is set.
    void setValue(float v, bool notify = true);
    void addValueChangedListener(std::function<void(float)> fn) { onChanged_.add(std::move(fn)); }
    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }

private:
    Listeners<float> onChanged_;
    float value_ = 0;
    bool interactable_ = true;
};

}  // namespace engine::ui
