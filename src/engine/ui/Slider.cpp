/*
 * Stores the clamped value before notifying, so a listener that sets the same value again returns
 * early.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

void Slider::setValue(float v, bool notify) {
    float clamped = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
    if (clamped == value_) return;
    value_ = clamped;
    if (notify) onChanged_.invoke(this, "onValueChanged", value_);
}

}  // namespace engine::ui
