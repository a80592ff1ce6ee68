#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

/// A rotation. Euler angles are in degrees and apply about z, then x, then y
/// (so Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward)).
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
    static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible;
    /// identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees between two rotations.
    static float Angle(const Quaternion& a, const Quaternion& b);
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

    /// Euler angles in degrees, each in [0, 360).
    [[nodiscard]] Vector3 eulerAngles() const;
    [[nodiscard]] Quaternion normalized() const;

    Quaternion operator*(const Quaternion& o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
                w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    Vector3 operator*(const Vector3& v) const;
    /// Same rotation (q and -q are equal), within float tolerance.
    bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
    bool operator!=(const Quaternion& o) const { return !(*this == o); }
};

}  // namespace engine
