/*
 * Derives a wheel's pose and ground contact from the state PhysicsWorld leaves after each step.
 */
#include "platform/physics/WheelCollider.h"

#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"

namespace engine {

WheelCollider::WheelCollider() : Collider(Kind::Wheel) {
    sidewaysFriction_.extremumSlip = 0.2f;
    sidewaysFriction_.extremumValue = 1.0f;
    sidewaysFriction_.asymptoteSlip = 0.5f;
    sidewaysFriction_.asymptoteValue = 0.75f;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    Transform* t = transform();
    Quaternion r = t->rotation();
    // With 0.3 of travel, 0.1 compressed gives a drop of 0.2; off the ground it is the full 0.3.
    float drop = suspensionDistance_ - (grounded_ ? compression_ : 0.0f);
    position = t->TransformPoint(center_) - r * Vector3::up() * drop;
    // Spin applies first, then steer, so the axle turns with the steering.
    rotation = r * Quaternion::AngleAxis(steerAngle_, Vector3::up()) *
               Quaternion::AngleAxis(spinDegrees_, Vector3::right());
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!grounded_ || !ground_) {
        return false;
    }
    hit = hit_;
    // Set after the copy, which would otherwise overwrite it.
    hit.collider = ground_.Get();
    return true;
}

}  // namespace engine
