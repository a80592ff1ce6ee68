#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

/// An axis-aligned box in world space (metres): a centre and half-sizes per axis.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    /// `size` is the full size on each axis (twice the extents).
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    [[nodiscard]] constexpr Vector3 size() const { return extents * 2.0f; }
    [[nodiscard]] constexpr Vector3 min() const { return center - extents; }
    [[nodiscard]] constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        extents = (hi - lo) * 0.5f;
        center = lo + extents;
    }
    /// True when `point` is inside or on the box.
    [[nodiscard]] bool Contains(const Vector3& point) const {
        Vector3 lo = min(), hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    /// True when the two boxes overlap or touch.
    [[nodiscard]] bool Intersects(const Bounds& other) const {
        Vector3 a0 = min(), a1 = max(), b0 = other.min(), b1 = other.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
    /// Grows the box to include `point`.
    void Encapsulate(const Vector3& point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
};

}  // namespace engine
