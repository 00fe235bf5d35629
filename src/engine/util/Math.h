/*
 * Small value types for positions, colours and placement, with the arithmetic the engine's
 * components share. Equality comes in two kinds: operator== compares as floats do, while sameBits
 * compares the stored representation.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace engine {

// `value` held within int's range.
constexpr int clampToInt(long long value) {
    // Clamped while still long long, since narrowing first would already have lost the value:
    // 3000000000 gives 2147483647.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(const Vec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(const Vec3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    // By float rules 0 equals -0, and a vector holding NaN differs even from itself.
    constexpr bool operator==(const Vec3& o) const = default;
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    // A zero length gives the zero vector instead of dividing by zero; a NaN length fails the test
    // too and gives the same.
    Vec3 normalized() const { float l = length(); return l > 0 ? *this / l : Vec3{}; }
    static float distance(const Vec3& a, const Vec3& b) { return (a - b).length(); }
    // `t` is not clamped: 0 gives a, and 1.5 goes half the distance past b.
    static Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }
};

// Bit for bit, so that 0 and -0 (which write differently) or two NaNs of other payloads are told apart.
template <class F>
bool sameBits(F a, F b) {
    static_assert(std::is_floating_point_v<F>);
    return std::memcmp(&a, &b, sizeof a) == 0;
}
inline bool sameBits(const Vec3& a, const Vec3& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color& o) const = default;
    // Alpha is blended like the other channels; a `t` outside 0..1 can push channels out of range.
    static Color lerp(const Color& p, const Color& q, float t) {
        return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    }
};

struct Transform {
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float rotation = 0;  // degrees about z
};

}  // namespace engine
