#include "engine/anim/SplinePath.h"

#include <algorithm>
#include <cmath>

namespace engine {

SplinePath::SplinePath(std::vector<Vec3> points) : points_(std::move(points)) {
    if (points_.size() < 2) return;
    size_t segments = points_.size() - 1;
    size_t samples = segments * kSamplesPerSegment;
    lengths_.reserve(samples + 1);
    lengths_.push_back(0);
    Vec3 prev = points_.front();
    for (size_t i = 1; i <= samples; ++i) {
        Vec3 p = curve(static_cast<float>(i) / kSamplesPerSegment);
        lengths_.push_back(lengths_.back() + Vec3::distance(prev, p));
        prev = p;
    }
}

Vec3 SplinePath::segmentPoint(size_t segment, float u) const {
    const size_t last = points_.size() - 1;
    const Vec3& p1 = points_[segment];
    const Vec3& p2 = points_[std::min(segment + 1, last)];
    // The ends are mirrored so the curve starts and ends heading to its neighbours.
    Vec3 p0 = segment == 0 ? p1 * 2 - p2 : points_[segment - 1];
    Vec3 p3 = segment + 2 > last ? p2 * 2 - p1 : points_[segment + 2];
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vec3 SplinePath::curve(float s) const {
    const size_t segments = points_.size() - 1;
    if (s <= 0) return points_.front();
    if (s >= static_cast<float>(segments)) return points_.back();
    size_t seg = std::min(static_cast<size_t>(s), segments - 1);
    return segmentPoint(seg, s - static_cast<float>(seg));
}

float SplinePath::curveParam(float t) const {
    const float total = length();
    const float segments = static_cast<float>(points_.size() - 1);
    if (total <= 0) return t * segments;
    float target = std::clamp(t, 0.f, 1.f) * total;
    auto it = std::lower_bound(lengths_.begin(), lengths_.end(), target);
    if (it == lengths_.begin()) return 0;
    if (it == lengths_.end()) return segments;
    size_t i = static_cast<size_t>(it - lengths_.begin());
    float a = lengths_[i - 1], b = lengths_[i];
    float frac = b > a ? (target - a) / (b - a) : 0.f;
    return (static_cast<float>(i - 1) + frac) / kSamplesPerSegment;
}

Vec3 SplinePath::pointAt(float t) const {
    if (points_.empty()) return {};
    if (points_.size() == 1 || std::isnan(t)) return points_.front();
    if (t <= 0) return points_.front();
    if (t >= 1) return points_.back();
    return curve(curveParam(t));
}

Vec3 SplinePath::tangentAt(float t) const {
    if (points_.size() < 2) return {};
    constexpr float h = 1e-3f;
    float a = std::clamp(t - h, 0.f, 1.f), b = std::clamp(t + h, 0.f, 1.f);
    return (pointAt(b) - pointAt(a)).normalized();
}

}  // namespace engine
