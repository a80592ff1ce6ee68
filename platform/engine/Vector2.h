/*
 * Provides 2D vector arithmetic for values passed around by copy, with explicit conversions to and
 * from Vector3. Equality is approximate, and normalising a very short vector gives zero instead of
 * dividing by almost nothing. Mathf arrives through Vector3.h.
 */
#pragma once

#include <cmath>

#include "platform/engine/Vector3.h"

namespace engine {

/// A 2D vector (screen and UI coordinates).
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    // Drops z, so a round trip through Vector2 returns with z at 0.
    constexpr explicit Vector2(const Vector3& v) : x(v.x), y(v.y) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    [[nodiscard]] Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : zero();
    }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Compares the squared distance, so vectors less than about 1e-5 apart are equal: 0.000005
    // passes, 0.00002 does not. Such equality is not transitive, which makes it unfit for keys.
    bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(const Vector2& o) const { return !(*this == o); }
    constexpr explicit operator Vector3() const { return {x, y, 0}; }

    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        // t is clamped, so 1.5 gives b and not a point beyond it.
        return a + (b - a) * Mathf::Clamp01(t);
    }
};

}  // namespace engine
