#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

class Collider;

/// Where a wheel touches the ground, as of the last physics step.
struct WheelHit {
    /// The ground collider; valid until the end of the frame.
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    /// The wheel's rolling and sideways directions on the ground (unit vectors).
    Vector3 forwardDir;
    Vector3 sidewaysDir;
    /// Suspension force pushing the body up (N).
    float force = 0.0f;
    /// Longitudinal slip (m/s of the tyre against the ground) and sideways sliding speed (m/s).
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

}  // namespace engine
