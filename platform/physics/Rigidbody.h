#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace engine {

struct BodyEntry;

/// How AddForce and AddTorque apply their vector.
enum class ForceMode {
    Force,          ///< N (or N·m), spread over the next physics step; mass matters
    Acceleration,   ///< m/s² (or rad/s²) over the next step; mass ignored
    Impulse,        ///< N·s (or N·m·s), at once; mass matters
    VelocityChange  ///< m/s (or rad/s), at once; mass ignored
};

/// Axes a body may not move along (world axes) or turn about (the body's own axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}

/// Discrete checks contacts once per step; the continuous modes also sweep fast bodies so they
/// do not pass through thin colliders between two steps.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// A body moved by the physics world (metres, kilograms, seconds; gravity -9.81 on y). It moves
/// together with every collider on its object and its children (down to the next body). The world
/// steps in the engine's fixed step (0.02 s of game time) after FixedUpdate; after each step a
/// dynamic body writes its world pose to its transform. Moving the transform by code teleports the
/// body before the next step (its velocity is kept). A kinematic body is only moved by code.
/// Settings may be changed while the object is inactive; they apply when it is shown.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    /// A copy (Instantiate) takes the settings and velocities, not the simulation state.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    /// Mass in kg (default 1); values below 1e-7 are raised to 1e-7.
    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float kg);
    /// Kinematic bodies ignore forces, gravity and contacts and follow their transform only.
    /// Switching a body between kinematic and dynamic stops it.
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);

    /// Linear velocity of the centre of mass, world space (m/s). Setting wakes the body. Kept while
    /// the object is inactive; a kinematic body reads 0 and ignores writes.
    [[nodiscard]] Vector3 velocity() const;
    void SetVelocity(const Vector3& metresPerSecond);
    /// Angular velocity, world space (rad/s). Setting wakes the body.
    [[nodiscard]] Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    /// Linear and angular drag (1/s, defaults 0 and 0.05): each step velocity is scaled by (1 - drag × 0.02).
    [[nodiscard]] float drag() const { return drag_; }
    void SetDrag(float drag);
    [[nodiscard]] float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    /// Frozen axes; setting them stops motion along the newly frozen ones.
    [[nodiscard]] RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    /// Shorthand for freezing (true) or releasing (false) all three rotation axes.
    [[nodiscard]] bool freezeRotation() const;
    void SetFreezeRotation(bool freeze);

    [[nodiscard]] CollisionDetectionMode collisionDetectionMode() const { return collisionDetectionMode_; }
    void SetCollisionDetectionMode(CollisionDetectionMode mode);

    /// Centre of mass in the body's local frame (metres, rotated with the body, not scaled). Computed
    /// from the colliders (by volume) until set; ResetCenterOfMass goes back to the computed one.
    [[nodiscard]] Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass();
    [[nodiscard]] Vector3 worldCenterOfMass() const;

    /// The body's pose (its transform's world pose as of the last step or teleport).
    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    /// Teleports the body and its transform at once; velocities are kept.
    void SetPosition(const Vector3& world);
    void SetRotation(const Quaternion& world);
    /// Moves the body to `world` in the next fixed step, as a move rather than a teleport: a kinematic
    /// body sweeps there, pushing the dynamic bodies in its way and touching what it meets; a dynamic
    /// one is placed there with its velocity kept. position() reads the old pose until that step; a
    /// later call before it replaces the target. Out of the world (object inactive) it teleports.
    void MovePosition(const Vector3& world);
    void MoveRotation(const Quaternion& world);

    /// Velocity of the body at a world point (m/s).
    [[nodiscard]] Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    /// Push through the centre of mass (see ForceMode for units). Ignored on kinematic bodies and
    /// while the object is inactive. Continuous modes act on the next step only. Wakes the body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// The same, with the vector in the body's local frame.
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    /// Push at a world point: also turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// Turn about a world axis (N·m for Force, see ForceMode for the others).
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    /// Blast from `worldPoint`: a push of `force` along the line from the point (lowered by
    /// `upwardsModifier` metres) to the centre of mass, falling linearly to 0 at `radius` from the
    /// centre of mass; nothing beyond. A radius of 0 or less reaches any distance at full force.
    void AddExplosionForce(float force, const Vector3& worldPoint, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    /// Puts the body to sleep at once (velocities zeroed) until something touches, pushes or moves it.
    void Sleep();
    void WakeUp();
    /// True while a dynamic body sleeps (a body not in the world reads as not sleeping).
    [[nodiscard]] bool IsSleeping() const;

    // Lifecycle, called by the engine.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool hasCenterOfMass_ = false;
    bool sleepRequested_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    Vector3 centerOfMass_{};
    // Kept while the body is out of the world, applied when it comes back.
    Vector3 velocity_{};
    Vector3 angularVelocity_{};
    BodyEntry* entry_ = nullptr;
};

}  // namespace engine
