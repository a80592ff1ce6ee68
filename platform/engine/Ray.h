#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

/// A half-line in world space. The direction is normalised on construction (zero stays zero).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_)
        : origin(origin_), direction(direction_.normalized()) {}

    /// The point `distance` metres along the ray.
    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
