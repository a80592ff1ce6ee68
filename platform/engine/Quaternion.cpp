/*
 * Builds rotations from angles, axes and directions, turns vectors with them, and reads them back
 * as angles or blends between them. A look direction becomes three perpendicular axes, then a
 * matrix, then a quaternion. The formulas lean on unit length, and a zero direction or axis gives
 * identity. Since q and -q are the same rotation, measuring and blending first settle the sign.
 */
#include "platform/engine/Quaternion.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Vector3.h"

#include <cmath>

namespace engine {

namespace {

// fmod keeps the sign, so -90 stays -90 until 360 is added, giving 270. Snapping values just under
// 360 to 0 stops rounding noise around zero from reading as a full turn.
float WrapDegrees(float deg) {
    float d = std::fmod(deg, 360.0f);
    if (d < 0)
        d += 360.0f;
    if (d >= 360.0f - 1e-4f)
        d = 0.0f;
    return d;
}

Quaternion FromBasis(const Vector3& xAxis, const Vector3& yAxis, const Vector3& zAxis) {
    // Columns of the rotation matrix are the basis vectors.
    float m00 = xAxis.x, m01 = yAxis.x, m02 = zAxis.x;
    float m10 = xAxis.y, m11 = yAxis.y, m12 = zAxis.y;
    float m20 = xAxis.z, m21 = yAxis.z, m22 = zAxis.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch first solves for a component well away from zero, because s, four times it,
    // divides the others. A half turn about x has diagonal 1, -1, -1: w is 0 and unusable, while
    // the x branch gets s = 4 and x = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

}  // namespace

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f)
        return identity();
    // A quaternion holds the half angle: 90 degrees about up gives y and w of about 0.707.
    float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) *
           AngleAxis(zDeg, Vector3::forward());
}

Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = v + 2w(q×v) + 2q×(q×v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f)
        return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    Quaternion q = normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float ax, ay, az;
    // m12 is minus the sine of x. Near 1 or -1 the four terms used here shrink to noise, so y and
    // z can't be told apart. Euler(90, 30, 10) therefore reads back as about (90, 20, 0), the same
    // rotation.
    if (std::fabs(m12) < 0.999999f) {
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        ax = std::asin(-m12);
        ay = std::atan2(m02, m22);
        az = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: z folds into y.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        ax = m12 < 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        ay = std::atan2(-m20, m00);
        az = 0.0f;
    }
    return {WrapDegrees(ax * Mathf::Rad2Deg), WrapDegrees(ay * Mathf::Rad2Deg),
            WrapDegrees(az * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 zAxis = forward.normalized();
    if (zAxis.sqrMagnitude() == 0.0f)
        return identity();
    Vector3 xAxis = Vector3::Cross(up, zAxis).normalized();
    if (xAxis.sqrMagnitude() == 0.0f) {
        // Up parallel to forward: any perpendicular right will do.
        xAxis = Vector3::Cross(std::fabs(zAxis.y) < 0.9f ? Vector3::up() : Vector3::forward(), zAxis)
                    .normalized();
    }
    Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    return FromBasis(xAxis, yAxis, zAxis);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized(), b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f)
        return identity();
    float d = Vector3::Dot(a, b);
    if (d > 1.0f - 1e-6f)
        return identity();
    // For opposite directions both the cross product and 1 + d vanish, so an axis perpendicular to
    // a is picked: from right, or from up when a lies along x.
    if (d < -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f)
            axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 c = Vector3::Cross(a, b);
    // The cross product's length is sin and 1 + d is 1 + cos of the angle; their ratio is the
    // tangent of the half angle, so normalizing finishes the job.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::fabs(Dot(a.normalized(), b.normalized()));
    // Angles under about 0.16 degrees count as 0, which RotateTowards relies on to finish exactly
    // on its target.
    if (d > 1.0f - 1e-6f)
        return 0.0f;
    return 2.0f * std::acos(Mathf::Clamp(d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = bIn;
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations make sin(theta) approach zero, and the weights below divide by it.
    if (d > 0.9995f)
        return Lerp(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = Dot(a, bIn) < 0 ? Quaternion{-bIn.x, -bIn.y, -bIn.z, -bIn.w} : bIn;
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                      a.w + (b.w - a.w) * t}
        .normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f)
        return to;
    // With 90 degrees to go and maxDegrees 30, t is 1/3; the cap prevents overshoot.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
