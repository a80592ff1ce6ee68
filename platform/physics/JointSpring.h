#pragma once

namespace engine {

/// A spring with a damper, as a wheel's suspension uses it.
struct JointSpring {
    /// Stiffness in N/m.
    float spring = 35000.0f;
    /// Damping in N·s/m.
    float damper = 4500.0f;
    /// Rest point along the travel, 0 = fully extended, 1 = fully compressed.
    float targetPosition = 0.5f;
};

}  // namespace engine
