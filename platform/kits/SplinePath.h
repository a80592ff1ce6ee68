#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// A smooth path through the children of its object (their world positions, in child order): a
/// Catmull-Rom curve that passes through every point, measured in metres along the way. The curve
/// is read from the children by Refresh (and on first use); moving them later needs another
/// Refresh. Main thread only.
class SplinePath : public engine::MonoBehaviour {
public:
    /// Reads the control points from the children again.
    void Refresh();
    /// Length of the curve in metres (0 with fewer than two points).
    [[nodiscard]] float length();
    /// The point `distance` metres along the curve, kept to [0, length]; the object's own position
    /// when it has no children.
    [[nodiscard]] engine::Vector3 PointAt(float distance);
    /// Unit direction of travel `distance` metres along (zero for a path of one point or none).
    [[nodiscard]] engine::Vector3 DirectionAt(float distance);
    /// The control points as last read.
    [[nodiscard]] const std::vector<engine::Vector3>& points();

private:
    void EnsureRead();
    void Sample();

    bool read_ = false;
    std::vector<engine::Vector3> points_;
    // The curve sampled densely: points and the distance along at each.
    std::vector<engine::Vector3> samples_;
    std::vector<float> along_;
};

}  // namespace kits
