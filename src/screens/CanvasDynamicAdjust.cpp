/*
 * Turns the aspect into a 0..1 match: 1080x1920 gives 0, zero height or wider than 16:9 gives 1.
 */
#include "screens/CanvasDynamicAdjust.h"

#include <algorithm>

namespace game {

float CanvasDynamicAdjust::MatchFor(float width, float height) {
    if (height <= 0) return 1;
    float a = width / height;
    if (a > 1.7777778f) return 1;
    return std::clamp((a - 1.3333334f) / 0.7777778f, 0.f, 1.f);
}

}  // namespace game
