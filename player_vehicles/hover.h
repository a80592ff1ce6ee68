#pragma once

#include <array>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

/// A floating body: each physics step every anchor casts a ray down its own -up axis and, over
/// ground h metres below, lifts the body at the anchor by `mult` / h (an acceleration along the
/// body's up axis), so it settles where the four lifts carry its weight and rights itself. The
/// touch axes drive it: "Vertical" thrusts along its nose, "Horizontal" turns it. Main thread only.
class hover : public engine::MonoBehaviour {
public:
    /// The lift stops growing this close to the ground, so an anchor that touches down does not
    /// fling the body away.
    static constexpr float kMinHeight = 0.05f;

    engine::Ref<engine::Rigidbody> hb;
    /// Lift gain (m²/s²: the lift at 1 m).
    float mult = 2.5f;
    /// Thrust per unit of input (N).
    float moveForce = 800.0f;
    /// Torque per unit of input (N·m).
    float turnTorque = 300.0f;
    /// The lift points.
    std::array<engine::Ref<engine::Transform>, 4> anchors;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
