/*
 * Steers the horse by yaw on top of the base class's flight. Update takes the sideways stick after
 * the base has run, FixedUpdate turns the body by that stored value, lets the base step run and
 * then measures the ground below, calling a hook only when the grounded state flips. OnEnable sets
 * that state without calling either hook.
 */
#include "platform/kits/FlyingHorseController.h"

#include <algorithm>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace kits {

namespace {

/// How far above its feet the downward look starts, so ground it sinks into a little is still found.
constexpr float kLookFrom = 0.5f;
constexpr float kLookDepth = 200.0f;

}  // namespace

FlyingHorseController::FlyingHorseController(const FlyingHorseController& other)
    : QD_DroneController(other), turnSpeed(other.turnSpeed), groundClearance(other.groundClearance) {}

void FlyingHorseController::OnEnable() {
    QD_DroneController::OnEnable();
    turnInput_ = 0.0f;
    grounded_ = GroundBelow() <= groundClearance;
}

void FlyingHorseController::OnDisable() {
    QD_DroneController::OnDisable();
    turnInput_ = 0.0f;
    // Sideways and upward speed goes but a fall continues: (3, 2, 5) becomes (0, 0, 0), while (3,
    // -4, 5) becomes (0, -4, 0).
    if (engine::Rigidbody* body = rigid; body && !body->isKinematic()) {
        const engine::Vector3 v = body->velocity();
        body->SetVelocity({0.0f, std::min(0.0f, v.y), 0.0f});
    }
}

void FlyingHorseController::Update() {
    QD_DroneController::Update();
    // The sideways stick turns a horse; it does not fly sideways.
    turnInput_ = strafeInput;
    strafeInput = 0.0f;
}

void FlyingHorseController::FixedUpdate() {
    engine::Rigidbody* body = rigid;
    if (body && !body->isKinematic() && motorOn && turnInput_ != 0.0f) {
        // At 90 degrees a second, full stick and a 0.02 s step, this adds 1.8 degrees. Pitch and
        // roll are set to zero.
        const float yaw =
            body->rotation().eulerAngles().y + turnInput_ * turnSpeed * engine::Time::fixedDeltaTime();
        body->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
    }
    QD_DroneController::FixedUpdate();
    const bool onGround = GroundBelow() <= groundClearance;
    if (onGround == grounded_)
        return;
    // Stored before the hooks run, so a hook that asks grounded() gets the new state.
    grounded_ = onGround;
    if (grounded_ && onLanded)
        onLanded();
    else if (!grounded_ && onTakeOff)
        onTakeOff();
}

float FlyingHorseController::GroundBelow() const {
    const engine::Vector3 feet = transform()->position();
    const engine::Rigidbody* own = rigid.Get();
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(
             feet + engine::Vector3::up() * kLookFrom, engine::Vector3::down(), kLookFrom + kLookDepth,
             engine::Physics::kAllLayers, engine::QueryTriggerInteraction::Ignore)) {
        if (!hit.collider || (own && hit.collider->attachedRigidbody() == own))
            continue;
        // A hit 0.7 along the ray is 0.2 below the feet. Ground above the feet gives a negative
        // distance, which still counts as grounded at the default clearance.
        return hit.distance - kLookFrom;
    }
    return kLookDepth;
}

}  // namespace kits
