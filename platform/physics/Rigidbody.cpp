/*
 * Forwards a body's component interface to the PhysicsWorld singleton, which does the simulating.
 * Settings such as mass, drag and constraints are stored in fields here first, then
 * BodySettingsChanged tells the world to pick them up, so the field must be written before that
 * call. Velocities, sleep state and the centre of mass are asked of the world, while the pose is
 * read from the transform. Pushes funnel into ApplyForce or ApplyTorque, with the relative and
 * explosion variants first working out a world-space vector.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/engine/Component.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// Velocities come through the accessors, not the source's fields, because the world answers for
// the current values. entry_ and sleepRequested_ are left out and keep their defaults, so two
// bodies never share one BodyEntry.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      isKinematic_(other.isKinematic_),
      useGravity_(other.useGravity_),
      hasCenterOfMass_(other.hasCenterOfMass_),
      constraints_(other.constraints_),
      collisionDetectionMode_(other.collisionDetectionMode_),
      centerOfMass_(other.centerOfMass_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    // A body that holds no entry is destroyed without calling the world at all.
    if (entry_) {
        PhysicsWorld::Get().ForgetBody(*this);
    }
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(*this);
}

void Rigidbody::OnDisable() {
    PhysicsWorld::Get().RemoveBody(*this);
}

void Rigidbody::SetMass(float kg) {
    AssertMainThread("Rigidbody.mass");
    // The comparison is also false for NaN, so NaN becomes 1e-7 as zero and negative values do.
    mass_ = kg > 1e-7f ? kg : 1e-7f;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    AssertMainThread("Rigidbody.isKinematic");
    if (isKinematic_ == kinematic) {
        return;
    }
    // Must run before the flag changes: a kinematic body ignores velocity writes, so a body
    // turning kinematic could no longer be stopped this way.
    SetVelocity({});
    SetAngularVelocity({});
    isKinematic_ = kinematic;
    // Going from kinematic to dynamic, the two setter calls above are ignored, so the kept
    // velocities are cleared directly.
    velocity_ = {};
    angularVelocity_ = {};
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetUseGravity(bool use) {
    AssertMainThread("Rigidbody.useGravity");
    if (useGravity_ == use) {
        return;
    }
    useGravity_ = use;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector3 Rigidbody::velocity() const {
    return PhysicsWorld::Get().Velocity(*this);
}

void Rigidbody::SetVelocity(const Vector3& metresPerSecond) {
    AssertMainThread("Rigidbody.velocity");
    PhysicsWorld::Get().SetVelocity(*this, metresPerSecond);
}

Vector3 Rigidbody::angularVelocity() const {
    return PhysicsWorld::Get().AngularVelocity(*this);
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond) {
    AssertMainThread("Rigidbody.angularVelocity");
    PhysicsWorld::Get().SetAngularVelocity(*this, radiansPerSecond);
}

void Rigidbody::SetDrag(float drag) {
    // Negative values and NaN both end up as 0.
    drag_ = drag > 0 ? drag : 0;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag > 0 ? drag : 0;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    AssertMainThread("Rigidbody.constraints");
    // Masks off bits that name no axis: 17 & 126 gives 16, FreezeRotationX alone.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    PhysicsWorld::Get().BodySettingsChanged(*this);
    // Motion along the newly frozen axes stops.
    SetVelocity(velocity());
    // Both write-backs follow BodySettingsChanged so that they are handled under the new
    // constraints. As velocity writes, they also wake the body.
    SetAngularVelocity(angularVelocity());
}

bool Rigidbody::freezeRotation() const {
    // True only with all three rotation bits set: X and Y frozen give 48, which differs from 112.
    return (constraints_ & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    // Only the position bits survive, so releasing also clears a rotation axis that was frozen
    // singly. From 20 (position Y, rotation X), true gives 4 | 112 = 116 and false gives 4.
    RigidbodyConstraints rest = constraints_ & RigidbodyConstraints::FreezePosition;
    SetConstraints(freeze ? rest | RigidbodyConstraints::FreezeRotation : rest);
}

void Rigidbody::SetCollisionDetectionMode(CollisionDetectionMode mode) {
    collisionDetectionMode_ = mode;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector3 Rigidbody::centerOfMass() const {
    return PhysicsWorld::Get().CenterOfMass(*this);
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    // The flag, not the vector, marks the centre as set by hand, so a zero vector is a valid
    // choice.
    hasCenterOfMass_ = true;
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
    hasCenterOfMass_ = false;
    centerOfMass_ = {};
    PhysicsWorld::Get().BodySettingsChanged(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Scale is left out on purpose, as the local centre is in unscaled metres.
    return position() + rotation() * centerOfMass();
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::SetPosition(const Vector3& world) {
    AssertMainThread("Rigidbody.position");
    // The null argument stands for the half of the pose that is not being set, here the rotation.
    PhysicsWorld::Get().Teleport(*this, &world, nullptr);
}

void Rigidbody::SetRotation(const Quaternion& world) {
    AssertMainThread("Rigidbody.rotation");
    PhysicsWorld::Get().Teleport(*this, nullptr, &world);
}

void Rigidbody::MovePosition(const Vector3& world) {
    AssertMainThread("Rigidbody.MovePosition");
    PhysicsWorld::Get().MoveBody(*this, &world, nullptr);
}

void Rigidbody::MoveRotation(const Quaternion& world) {
    AssertMainThread("Rigidbody.MoveRotation");
    PhysicsWorld::Get().MoveBody(*this, nullptr, &world);
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return PhysicsWorld::Get().PointVelocity(*this, worldPoint);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    AssertMainThread("Rigidbody.AddForce");
    PhysicsWorld::Get().ApplyForce(*this, force, nullptr, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Rotates by the orientation at the time of the call; the world vector does not follow later
    // turns of the body.
    AddForce(transform()->rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    AssertMainThread("Rigidbody.AddForceAtPosition");
    PhysicsWorld::Get().ApplyForce(*this, force, &worldPoint, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    AssertMainThread("Rigidbody.AddTorque");
    PhysicsWorld::Get().ApplyTorque(*this, torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(transform()->rotation() * localTorque, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& worldPoint, float radius, float upwardsModifier,
                                  ForceMode mode) {
    Vector3 com = worldCenterOfMass();
    float distance = Vector3::Distance(com, worldPoint);
    // The range test uses the real blast point; upwardsModifier only tilts the push and never
    // changes its strength.
    if (radius > 0.0f && distance > radius) {
        return;
    }
    // With force 100, radius 10 and distance 4 the falloff is 0.6, a push of 60. At exactly the
    // radius it is 0. The check on radius also avoids dividing by zero.
    float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    Vector3 direction = (com - (worldPoint - Vector3::up() * upwardsModifier)).normalized();
    // When the centre of mass coincides with the lowered blast point there is no line to push
    // along, so the push goes straight up.
    if (direction.sqrMagnitude() == 0.0f) {
        direction = Vector3::up();
    }
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    AssertMainThread("Rigidbody.Sleep");
    PhysicsWorld::Get().Sleep(*this);
}

void Rigidbody::WakeUp() {
    AssertMainThread("Rigidbody.WakeUp");
    PhysicsWorld::Get().WakeUp(*this);
}

bool Rigidbody::IsSleeping() const {
    return PhysicsWorld::Get().IsSleeping(*this);
}

}  // namespace engine
