/*
 * Holds a widget's colour channels within 0..1 on each set.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"

namespace engine::ui {

namespace {
// NaN is tested first, because std::clamp would hand it back unchanged.
float clamp01(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

void Graphic::setColor(const Color& c) {
    color_ = {clamp01(c.r), clamp01(c.g), clamp01(c.b), clamp01(c.a)};
}

void Graphic::setAlpha(float a) { color_.a = clamp01(a); }

}  // namespace engine::ui
