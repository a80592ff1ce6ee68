#pragma once

#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

namespace engine {

/// A ray-based wheel for vehicles. It works only while attached to a dynamic body (on its object
/// or a child); it is not a solid shape and queries never find it. Each physics step it casts a
/// ray from `center` down the wheel transform's -up axis over `suspensionDistance` + `radius`
/// against the colliders its layer collides with (its own body's are skipped), and pushes the body:
/// suspension force = spring × compression (from full extension) + damper × compression speed,
/// never pulling; tyre forces along the ground: motor torque / radius forwards, brake torque /
/// radius against the rolling speed, and a sideways force that cancels sliding; both capped by
/// the friction curves times the load. Units: metres, kilograms, N·m, degrees.
class WheelCollider : public Collider {
public:
    WheelCollider();

    /// Top of the suspension travel, in the wheel transform's local space.
    [[nodiscard]] Vector3 center() const { return center_; }
    void SetCenter(const Vector3& local) { center_ = local; }
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius) { radius_ = radius < 0 ? -radius : radius; }
    /// Mass of the wheel (kg, default 20): spin inertia while off the ground.
    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float kg) { mass_ = kg > 1e-4f ? kg : 1e-4f; }
    /// Length of the suspension travel (metres, default 0.3).
    [[nodiscard]] float suspensionDistance() const { return suspensionDistance_; }
    void SetSuspensionDistance(float metres) { suspensionDistance_ = metres < 0 ? 0 : metres; }
    [[nodiscard]] JointSpring suspensionSpring() const { return suspensionSpring_; }
    void SetSuspensionSpring(const JointSpring& spring) { suspensionSpring_ = spring; }
    /// Height above the contact point at which the tyre forces act (metres, default 0).
    [[nodiscard]] float forceAppPointDistance() const { return forceAppPointDistance_; }
    void SetForceAppPointDistance(float metres) { forceAppPointDistance_ = metres; }
    [[nodiscard]] WheelFrictionCurve forwardFriction() const { return forwardFriction_; }
    void SetForwardFriction(const WheelFrictionCurve& curve) { forwardFriction_ = curve; }
    [[nodiscard]] WheelFrictionCurve sidewaysFriction() const { return sidewaysFriction_; }
    void SetSidewaysFriction(const WheelFrictionCurve& curve) { sidewaysFriction_ = curve; }
    /// Spin damping while off the ground (N·m·s per rad, default 0.25).
    [[nodiscard]] float wheelDampingRate() const { return wheelDampingRate_; }
    void SetWheelDampingRate(float rate) { wheelDampingRate_ = rate < 0 ? 0 : rate; }

    /// Driving torque (N·m, negative drives backwards); read on every step.
    [[nodiscard]] float motorTorque() const { return motorTorque_; }
    void SetMotorTorque(float newtonMetres) { motorTorque_ = newtonMetres; }
    /// Braking torque (N·m, the magnitude is used).
    [[nodiscard]] float brakeTorque() const { return brakeTorque_; }
    void SetBrakeTorque(float newtonMetres) {
        brakeTorque_ = newtonMetres < 0 ? -newtonMetres : newtonMetres;
    }
    /// Steering angle in degrees about the wheel transform's up axis (positive turns right).
    [[nodiscard]] float steerAngle() const { return steerAngle_; }
    void SetSteerAngle(float degrees) { steerAngle_ = degrees; }

    /// Spin of the wheel in revolutions per minute (positive rolls forwards), as of the last step.
    [[nodiscard]] float rpm() const { return rpm_; }
    /// The wheel touched the ground in the last step.
    [[nodiscard]] bool isGrounded() const { return grounded_; }
    /// The body's share of mass this wheel carries (kg): the body's mass over its wheel count.
    [[nodiscard]] float sprungMass() const { return sprungMass_; }
    /// World pose of the wheel: its centre on the suspension and its rotation with steer and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;
    /// The ground contact of the last step; false (and `hit` untouched) when not grounded.
    bool GetGroundHit(WheelHit& hit) const;

private:
    friend class PhysicsWorld;
    Vector3 center_{};
    float radius_ = 0.5f;
    float mass_ = 20.0f;
    float suspensionDistance_ = 0.3f;
    JointSpring suspensionSpring_{};
    float forceAppPointDistance_ = 0.0f;
    WheelFrictionCurve forwardFriction_{};
    WheelFrictionCurve sidewaysFriction_{};
    float wheelDampingRate_ = 0.25f;
    float motorTorque_ = 0.0f;
    float brakeTorque_ = 0.0f;
    float steerAngle_ = 0.0f;
    // Simulation state, written by the world after each step.
    float rpm_ = 0.0f;
    float spinDegrees_ = 0.0f;
    float compression_ = 0.0f;
    float sprungMass_ = 0.0f;
    bool grounded_ = false;
    WheelHit hit_{};
    Ref<Collider> ground_;
};

}  // namespace engine
