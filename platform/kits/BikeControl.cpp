/*
 * Drives a two-wheeled bike from touch input. Each physics step, FixedUpdate turns the axes and
 * buttons into motor torque, brake torque and a steering angle, and Apply hands them to the wheel
 * colliders. Update then copies the collider poses to the wheel models and mixes the engine sounds
 * by speed. Without activeControl the input is not read and the brakes are held.
 */
#include "platform/kits/BikeControl.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/TouchInput.h"
#include "platform/kits/VKT_InputManager.h"

namespace kits {

namespace {

constexpr float kKmhPerMs = 3.6f;
/// Forward speed (m/s) under which holding "Vertical" back reverses instead of braking.
constexpr float kReverseBelow = 1.0f;

}  // namespace

BikeControl::BikeControl() = default;

// Copies the setup only. Members left out, among them player and the callbacks onEnabled,
// onDisabled and onCollisionBegan, start at their defaults, so a copy does not report to the
// original's listeners.
BikeControl::BikeControl(const BikeControl& other)
    : engine::MonoBehaviour(other),
      wheels(other.wheels),
      backWheel(other.backWheel),
      frontWheelMount(other.frontWheelMount),
      maxEngineTorque(other.maxEngineTorque),
      maxBrakeTorque(other.maxBrakeTorque),
      maxSteerAngle(other.maxSteerAngle),
      maxSpeed(other.maxSpeed),
      reverseTorque(other.reverseTorque),
      hasNitro(other.hasNitro),
      nitroMultiplier(other.nitroMultiplier),
      leftHandIKPoint(other.leftHandIKPoint),
      rightHandIKPoint(other.rightHandIKPoint),
      leftFootIKPoint(other.leftFootIKPoint),
      rightFootIKPoint(other.rightFootIKPoint),
      eventPoint(other.eventPoint),
      crashSound(other.crashSound),
      lowCrashSound(other.lowCrashSound),
      engineIdle(other.engineIdle),
      engineLow(other.engineLow),
      engineHigh(other.engineHigh),
      shiftParticles(other.shiftParticles) {}

void BikeControl::OnEnable() {
    Apply(0.0f, 0.0f, 0.0f);
    if (onEnabled)
        onEnabled(*this);
}

// FixedUpdate no longer runs once disabled, so the full brake set here stays on the wheels and
// holds the bike.
void BikeControl::OnDisable() {
    Apply(0.0f, maxBrakeTorque, 0.0f);
    if (onDisabled)
        onDisabled(*this);
}

float BikeControl::speed() const {
    engine::Rigidbody* body = rigid();
    return body ? body->velocity().magnitude() * kKmhPerMs : 0.0f;
}

// Metres per second along the bike's nose, negative when rolling backwards; speed() is in km/h and
// has no sign.
float BikeControl::forwardSpeed() const {
    engine::Rigidbody* body = rigid();
    return body ? engine::Vector3::Dot(body->velocity(), transform()->forward()) : 0.0f;
}

void BikeControl::FixedUpdate() {
    if (!activeControl) {
        Apply(0.0f, maxBrakeTorque, 0.0f);
        return;
    }
    throttle = TouchInput::GetAxis(TouchInput::kVertical);
    steer = TouchInput::GetAxis(TouchInput::kHorizontal);
    brake = TouchInput::GetButton(TouchInput::kJump);
    float motor = 0.0f;
    float brakeTorque = brake ? maxBrakeTorque : 0.0f;
    if (throttle > 0.0f) {
        motor = throttle * maxEngineTorque;
        if (hasNitro && VKT_InputManager::current().boost > 0.0f)
            motor *= nitroMultiplier;
    } else if (throttle < 0.0f) {
        // Holding back brakes while rolling forward and reverses once slow. With throttle -0.5 and
        // maxBrakeTorque 1000, 5 m/s gives a brake torque of 500, while 0.5 m/s gives a negative
        // motor torque scaled by reverseTorque. std::max keeps a pressed brake button at full
        // strength.
        if (forwardSpeed() > kReverseBelow)
            brakeTorque = std::max(brakeTorque, -throttle * maxBrakeTorque);
        else
            motor = throttle * maxEngineTorque * reverseTorque;
    }
    // The brake button beats the throttle, and the limit cuts the motor in both directions, since
    // speed() has no sign.
    if (speed() >= maxSpeed || brake)
        motor = 0.0f;
    // Steering narrows with speed: the full angle at rest, 0.7 of it at half of maxSpeed, 0.4 from
    // maxSpeed upwards. The floor of 1 avoids a division by zero.
    const float steerScale = 1.0f - 0.6f * engine::Mathf::Clamp01(speed() / std::max(1.0f, maxSpeed));
    Apply(motor, brakeTorque, steer * maxSteerAngle * steerScale);
}

// Wheel 0 steers, wheel 1 drives, and both brake. Collider values persist, so each call writes all
// three to each wheel present, leaving nothing from the previous step.
void BikeControl::Apply(float motor, float brakeTorque, float steerAngle) {
    if (engine::WheelCollider* front = wheels[0].collider) {
        front->SetMotorTorque(0.0f);
        front->SetBrakeTorque(brakeTorque);
        front->SetSteerAngle(steerAngle);
    }
    if (engine::WheelCollider* back = wheels[1].collider) {
        back->SetMotorTorque(motor);
        back->SetBrakeTorque(brakeTorque);
        back->SetSteerAngle(0.0f);
    }
}

void BikeControl::Update() {
    for (auto& wheel : wheels) {
        if (!wheel.collider || !wheel.model)
            continue;
        engine::Vector3 p;
        engine::Quaternion q;
        wheel.collider->GetWorldPose(p, q);
        wheel.model->SetPositionAndRotation(p, q);
    }
    // One engine voice at a time: idle standing, low up to a third of top speed, high above.
    const float share = speed() / std::max(1.0f, maxSpeed);
    // With maxSpeed 200, idle leads below 10 km/h, low runs from 10 to 66, and high from 66. Idle
    // drops to 0.2 and stays audible under the others.
    if (engineIdle && engineIdle->enabled())
        engineIdle->SetVolume(share < 0.05f ? 1.0f : 0.2f);
    if (engineLow && engineLow->enabled())
        engineLow->SetVolume(share >= 0.05f && share < 0.33f ? 1.0f : 0.0f);
    if (engineHigh && engineHigh->enabled())
        engineHigh->SetVolume(share >= 0.33f ? 1.0f : 0.0f);
}

void BikeControl::OnCollisionEnter(const engine::Collision& collision) {
    if (lowCrashSound)
        lowCrashSound->Play();
    if (onCollisionBegan)
        onCollisionBegan(*this, collision);
}

// Leaves the wheels alone; with activeControl off, the next FixedUpdate applies the full brake.
void BikeControl::KillEngine() {
    if (player)
        player->SetActive(false);
    activeControl = false;
    throttle = 0.0f;
    steer = 0.0f;
    shift = false;
    brake = false;
}

// Hands over references to the points, not poses, so the rider's IK pass reads where they are at
// that moment. An unset point replaces whatever the rider had before.
void BikeControl::GiveIKPoints(BikeAnimation& animation) const {
    animation.IKPoints.rightHand = rightHandIKPoint;
    animation.IKPoints.leftHand = leftHandIKPoint;
    animation.IKPoints.rightFoot = rightFootIKPoint;
    animation.IKPoints.leftFoot = leftFootIKPoint;
    animation.eventPoint = eventPoint;
    animation.crashSound = crashSound;
}

}  // namespace kits
