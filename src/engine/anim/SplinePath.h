#pragma once
#include <vector>

#include "engine/util/Math.h"

namespace engine {

// A Catmull-Rom curve through its points, walked at constant speed: t = 0 is the first point, t = 1 the last.
class SplinePath {
public:
    SplinePath() = default;
    explicit SplinePath(std::vector<Vec3> points);

    const std::vector<Vec3>& points() const { return points_; }
    bool empty() const { return points_.empty(); }
    float length() const { return lengths_.empty() ? 0.f : lengths_.back(); }
    Vec3 pointAt(float t) const;
    // Unit direction of travel at t (zero for a path of fewer than two distinct points).
    Vec3 tangentAt(float t) const;

private:
    Vec3 segmentPoint(size_t segment, float u) const;
    Vec3 curve(float s) const;  // s in 0..segments, by segment
    float curveParam(float t) const;
    std::vector<Vec3> points_;
    std::vector<float> lengths_;  // cumulative arc length at each sample
    static constexpr int kSamplesPerSegment = 32;
};

}  // namespace engine
