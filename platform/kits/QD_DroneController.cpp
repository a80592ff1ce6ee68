/*
 * Flies a rigidbody from touch input in two stages. Update turns the stick and slider into
 * driveInput, strafeInput and liftForce, then lets onFrame adjust them; FixedUpdate turns whatever
 * stands in those fields into one force per physics step. Start must record the start pose first,
 * since the distance limiter measures from it and ResetDronePosition returns to it.
 */
#include "platform/kits/QD_DroneController.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TouchInput.h"
#include "platform/physics/Physics.h"

namespace kits {

// Besides the hooks, the object references, inputs and start pose keep their defaults, so the copy
// finds its own Rigidbody in Awake and records its own start in Start.
QD_DroneController::QD_DroneController(const QD_DroneController& other)
    : engine::MonoBehaviour(other),
      maxSpeed(other.maxSpeed),
      climbSpeed(other.climbSpeed),
      climbAcceleration(other.climbAcceleration),
      response(other.response),
      useDistanceLimiter(other.useDistanceLimiter),
      maxDistanceFromStart(other.maxDistanceFromStart),
      ignoreMask(other.ignoreMask),
      motorOn(other.motorOn) {}

void QD_DroneController::Awake() {
    // A body assigned beforehand is kept.
    if (!rigid)
        rigid = GetComponent<engine::Rigidbody>();
    if (onAwake)
        onAwake(*this);
}

void QD_DroneController::Start() {
    startPosition = transform()->position();
    startRotation = transform()->rotation();
    if (onStart)
        onStart(*this);
}

void QD_DroneController::OnEnable() {
    driveInput = strafeInput = liftForce = 0.0f;
    if (flyingSound)
        flyingSound->Play();
    if (onEnabled)
        onEnabled(*this);
}

void QD_DroneController::OnDisable() {
    driveInput = strafeInput = liftForce = 0.0f;
    if (flyingSound)
        flyingSound->Stop();
    if (onDisabled)
        onDisabled(*this);
}

float QD_DroneController::climbInput() const {
    return diveValue ? engine::Mathf::Clamp(diveValue->value(), -1.0f, 1.0f) : 0.0f;
}

void QD_DroneController::Update() {
    if (motorOn) {
        driveInput = TouchInput::GetAxis(TouchInput::kVertical);
        strafeInput = TouchInput::GetAxis(TouchInput::kHorizontal);
        const float mass = rigid ? rigid->mass() : 1.0f;
        // Scaled by mass to give newtons: slider 0.5, acceleration 8 and mass 2 give 8 N.
        liftForce = climbInput() * climbAcceleration * mass;
    } else {
        driveInput = strafeInput = liftForce = 0.0f;
    }
    // Runs with the motor off too, after the inputs are zeroed, so a hook sees this frame's values
    // and its changes last until the next Update.
    if (onFrame)
        onFrame(*this);
}

void QD_DroneController::FixedUpdate() {
    engine::Rigidbody* body = rigid;
    if (!body || body->isKinematic())
        return;
    // Checked before the motor test, so a falling body is brought back as well; the step then ends
    // without adding force.
    if (useDistanceLimiter &&
        engine::Vector3::Distance(body->position(), startPosition) > maxDistanceFromStart) {
        ResetDronePosition();
        return;
    }
    // Level flight: only the yaw survives.
    const float yaw = body->rotation().eulerAngles().y;
    // Levelled even with the motor off. Clearing the spin keeps collisions from turning the body
    // between steps.
    body->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    body->SetAngularVelocity(engine::Vector3::zero());
    if (!motorOn)
        return;
    const float mass = body->mass();
    const engine::Vector3 v = body->velocity();
    // Carry the weight and steer the vertical speed toward the climb the lift asks for.
    engine::Vector3 force = body->useGravity() ? -engine::Physics::gravity() * mass : engine::Vector3::zero();
    // Undoes the scaling done in Update to get the climb share back: 8 N / (2 * 8) = 0.5. The
    // floor avoids dividing by zero, and the clamp holds a lift raised by onFrame to full climb.
    const float climb =
        engine::Mathf::Clamp(liftForce / std::max(1e-3f, mass * climbAcceleration), -1.0f, 1.0f);
    // Braking a climb or a dive takes twice the push of starting one.
    const float climbError = climb * climbSpeed - v.y;
    // Error and speed have opposite signs when the body must slow down. Rising at 6 with the
    // slider at 0 gives an error of -6; at response 2 the raw push is -24, held to -16 rather than
    // -8.
    const float most = climbError * v.y < 0.0f ? 2.0f * climbAcceleration : climbAcceleration;
    const float vertical = engine::Mathf::Clamp(climbError * response * 2.0f, -most, most);
    force.y += vertical * mass;
    const engine::Quaternion heading = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
    // Yaw turns the stick's sideways and forward speeds into world axes, so drive follows the
    // nose.
    const engine::Vector3 wanted =
        heading * engine::Vector3{strafeInput * maxSpeed, 0.0f, driveInput * maxSpeed};
    // The push shrinks as the speed error does: 12 m/s short at response 2 asks for 24 m/s², 1 m/s
    // short for only 2.
    force.x += (wanted.x - v.x) * response * mass;
    force.z += (wanted.z - v.z) * response * mass;
    body->AddForce(force, engine::ForceMode::Force);
}

void QD_DroneController::ResetDronePosition() {
    // The pose is written to both the transform and the body so that they agree at once.
    transform()->SetPositionAndRotation(startPosition, startRotation);
    if (rigid) {
        rigid->SetPosition(startPosition);
        rigid->SetRotation(startRotation);
        rigid->SetVelocity(engine::Vector3::zero());
        rigid->SetAngularVelocity(engine::Vector3::zero());
    }
}

}  // namespace kits
