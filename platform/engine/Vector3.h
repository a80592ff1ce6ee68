/*
 * Provides the 3D vector arithmetic that transforms and Vector2 build on. Operators return new
 * values, and the compound ones and Normalize change the vector in place. Lengths and angles are
 * derived from sqrMagnitude and Dot, with guards where a tiny length would otherwise be a divisor.
 * Equality is approximate, so two vectors that compare equal may still differ in their bits.
 */
#pragma once

#include <cmath>
#include <string>

#include "platform/engine/Mathf.h"

namespace engine {

/// A 3D vector: y up, left-handed (x right, z forward). Normalising a vector of
/// length ≤ 1e-5 gives zero.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(float x_, float y_) : x(x_), y(y_), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    [[nodiscard]] float sqrMagnitude() const { return x * x + y * y + z * z; }
    [[nodiscard]] float magnitude() const { return std::sqrt(sqrMagnitude()); }
    [[nodiscard]] Vector3 normalized() const {
        float m = magnitude();
        // Dividing by a length near 0 would give huge or NaN components, so short vectors become
        // zero; callers that need a direction must allow for that.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    Vector3& operator/=(float s) { return *this = *this / s; }
    /// Approximate equality: squared distance below 1e-10.
    bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 9.99999944e-11f; }
    bool operator!=(const Vector3& o) const { return !(*this == o); }
    // There is no range check: an index other than 0 or 1 reads z.
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    // Multiplies axis by axis; it is neither a dot nor a cross product.
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        // Returning the target itself avoids overshoot and rounding, so a loop of steps does
        // arrive. From the origin toward (10, 0, 0) with maxDelta 3 the result is (3, 0, 0). The
        // zero test prevents a division by 0 when maxDelta is negative, which otherwise moves away
        // from the target.
        if (m <= maxDelta || m == 0.0f)
            return target;
        return current + d / m * maxDelta;
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        // Comparing squares saves a square root for vectors already short enough. (3, 4, 0)
        // limited to 2.5 becomes (1.5, 2, 0).
        return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
    }
    /// Unsigned angle in degrees between two directions.
    static float Angle(const Vector3& from, const Vector3& to) {
        // One square root of the product gives both lengths multiplied together. When either
        // vector is almost zero the angle is undefined, and 0 is returned.
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f)
            return 0.0f;
        // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN,
        // hence the clamp.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        float a = Angle(from, to);
        // The sign tells which side of the axis the cross product falls on: about up, forward to
        // right is +90 and right to forward is -90. A cross product at right angles to the axis
        // counts as positive.
        return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
    }
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = onNormal.sqrMagnitude();
        // Dividing by the squared length means onNormal need not be normalised. An almost zero
        // onNormal gives zero.
        return sq < Mathf::Epsilon ? zero() : onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // Removes the part along the normal: (1, 2, 3) with normal up leaves (1, 0, 3). A zero
        // normal returns v unchanged.
        return v - Project(v, planeNormal);
    }
    static Vector3 Min(const Vector3& a, const Vector3& b) {
        // Works per axis, so the result may be neither input: (1, 5, 0) and (2, 3, 0) give (1, 3,
        // 0). If one component is NaN, fmin returns the other.
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b) {
        return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)};
    }

    /// "(x, y, z)" with two decimals, the way the game's log prints vectors.
    [[nodiscard]] std::string ToString() const;
};

// Lets the scalar stand on the left, which a member operator cannot do.
inline Vector3 operator*(float s, const Vector3& v) {
    return v * s;
}

}  // namespace engine
