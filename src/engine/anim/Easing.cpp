/*
 * Maps linear progress to eased progress, and curve names to curves. Only the "in" shapes of the
 * power and Back curves are written out; their "out" forms mirror them as 1 - in(1 - t), and
 * inOut() joins two half-size copies.
 */
#include "engine/anim/Easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {
constexpr float kBack = 1.70158f;
constexpr float kPi = std::numbers::pi_v<float>;

// With inQuad, 0.25 gives in(0.5) / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875; the halves meet at
// 0.5.
float inOut(float t, float (*in)(float)) { return t < 0.5f ? in(t * 2) / 2 : 1 - in((1 - t) * 2) / 2; }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
// Below zero until t passes kBack / (kBack + 1), about 0.63: at 0.5 it is about -0.088. At 1 the
// bracket is exactly the difference of 1.
float inBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
}  // namespace

float ease(Ease kind, float t) {
    // clamp would let NaN through, as its comparisons are all false.
    if (std::isnan(t)) t = 0;
    t = std::clamp(t, 0.f, 1.f);
    switch (kind) {
        case Ease::Linear: return t;
        case Ease::InQuad: return inQuad(t);
        case Ease::OutQuad: return 1 - inQuad(1 - t);
        case Ease::InOutQuad: return inOut(t, inQuad);
        case Ease::InCubic: return inCubic(t);
        case Ease::OutCubic: return 1 - inCubic(1 - t);
        case Ease::InOutCubic: return inOut(t, inCubic);
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InBack: return inBack(t);
        case Ease::OutBack: return 1 - inBack(1 - t);
        case Ease::InOutBack: return inOut(t, inBack);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 13> names{{
        {"linear", Ease::Linear}, {"inQuad", Ease::InQuad}, {"outQuad", Ease::OutQuad},
        {"inOutQuad", Ease::InOutQuad}, {"inCubic", Ease::InCubic}, {"outCubic", Ease::OutCubic},
        {"inOutCubic", Ease::InOutCubic}, {"inSine", Ease::InSine}, {"outSine", Ease::OutSine},
        {"inOutSine", Ease::InOutSine}, {"inBack", Ease::InBack}, {"outBack", Ease::OutBack},
        {"inOutBack", Ease::InOutBack},
    }};
    // The match is exact, including case; an unknown name gives no value.
    for (auto& [n, e] : names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine
