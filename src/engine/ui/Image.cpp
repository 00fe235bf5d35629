/*
 * Keeps the fill within 0..1; NaN, which std::clamp passes through, becomes 0.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

void Image::setFillAmount(float fill) { fill_ = std::isnan(fill) ? 0.f : std::clamp(fill, 0.f, 1.f); }

}  // namespace engine::ui
