#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace kits {

/// A closed route through points (the last joins the first), measured in metres along the way.
/// Plain data with no engine objects, so the traffic worker thread may read a copy of it.
class LoopPath {
public:
    LoopPath() = default;
    explicit LoopPath(std::vector<engine::Vector3> points);

    [[nodiscard]] const std::vector<engine::Vector3>& points() const { return points_; }
    /// Length of the whole loop (0 with fewer than two points).
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] bool empty() const { return length_ <= 0.0f; }
    /// `distance` brought into [0, length) (0 for an empty loop).
    [[nodiscard]] float Wrap(float distance) const;
    /// The point `distance` metres along the loop from point 0 (wraps; any sign).
    [[nodiscard]] engine::Vector3 PointAt(float distance) const;
    /// Unit direction of travel at `distance` (zero for an empty loop).
    [[nodiscard]] engine::Vector3 DirectionAt(float distance) const;
    /// Distance along the loop of the loop point nearest to `point`, measured on the ground (x, z).
    [[nodiscard]] float NearestDistance(const engine::Vector3& point) const;
    /// The same, looked for only within `reach` metres along the loop either side of `around`, so
    /// a walker keeps to its own stretch where the loop passes close by itself.
    [[nodiscard]] float NearestDistance(const engine::Vector3& point, float around, float reach) const;

private:
    [[nodiscard]] int SegmentAt(float wrapped) const;

    std::vector<engine::Vector3> points_;
    std::vector<float> start_;  // distance along the loop at which segment i (point i to i + 1) starts
    float length_ = 0.0f;
};

/// Distance between two points on the ground (x, z), ignoring height.
[[nodiscard]] float GroundDistance(const engine::Vector3& a, const engine::Vector3& b);

}  // namespace kits
