#pragma once
#include <optional>
#include <string_view>

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InBack, OutBack, InOutBack };

// Eased progress for t in 0..1 (t is clamped); 0 maps to 0 and 1 to 1; the Back curves overshoot in between.
float ease(Ease kind, float t);
std::optional<Ease> easeFromName(std::string_view name);  // "linear", "inQuad", "outBack", ...

}  // namespace engine
