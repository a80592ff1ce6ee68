#pragma once

// Internal to platform/physics: the one Bullet world behind the components and Physics. Bullet
// types stay in PhysicsWorld.cpp; components hold opaque entry pointers that only it resolves.

#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;
enum class ForceMode;
enum class QueryTriggerInteraction;

/// Owns the simulation: steps it in the engine's fixed step (a fixed-step hook registered on
/// first use), keeps bodies and colliders in line with their transforms, turns contacts into
/// enter/stay/exit callbacks after each step, and answers the queries. Rebuilt empty on
/// Runtime::Reset, when every settings value returns to its default as well.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // --- colliders (called by the components) ---
    void AddCollider(Collider& collider);
    /// Ends the collider's contacts (exit callbacks run before this returns) and takes it out.
    void RemoveCollider(Collider& collider);
    void ColliderShapeChanged(Collider& collider);
    void ColliderTriggerChanged(Collider& collider);
    /// Forgets the collider's ignore pairs.
    void ColliderDestroyed(Collider& collider);
    /// For a collider or body deleted while still in the world (process exit): drops it without
    /// callbacks and without touching its object, whose other parts may be gone already.
    void ForgetCollider(Collider& collider);
    void ForgetBody(Rigidbody& body);
    [[nodiscard]] Rigidbody* AttachedBody(const Collider& collider) const;
    [[nodiscard]] Bounds ColliderBounds(const Collider& collider) const;

    // --- bodies ---
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    /// Mass, drag, gravity, kinematic flag, constraints, detection mode or centre of mass changed.
    void BodySettingsChanged(Rigidbody& body);
    [[nodiscard]] Vector3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, const Vector3& velocity);
    [[nodiscard]] Vector3 AngularVelocity(const Rigidbody& body) const;
    void SetAngularVelocity(Rigidbody& body, const Vector3& velocity);
    [[nodiscard]] Vector3 CenterOfMass(const Rigidbody& body) const;
    [[nodiscard]] Vector3 PointVelocity(const Rigidbody& body, const Vector3& worldPoint) const;
    /// Moves the body (and its transform) at once; null keeps that part of the pose.
    void Teleport(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
    /// Moves the body to the given pose in the next fixed step (see Rigidbody::MovePosition); null
    /// keeps that part of the target. Teleports a body that is not in the world.
    void MoveBody(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
    void ApplyForce(Rigidbody& body, const Vector3& force, const Vector3* worldPoint, ForceMode mode);
    void ApplyTorque(Rigidbody& body, const Vector3& torque, ForceMode mode);
    void Sleep(Rigidbody& body);
    void WakeUp(Rigidbody& body);
    [[nodiscard]] bool IsSleeping(const Rigidbody& body) const;

    // --- queries ---
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    void OverlapSphereUnordered(const Vector3& center, float radius, int layerMask,
                                QueryTriggerInteraction triggers, std::vector<Collider*>& out);

    // --- settings ---
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    [[nodiscard]] bool LayerCollisionIgnored(int layer1, int layer2) const;
    void IgnoreCollision(Collider& collider1, Collider& collider2, bool ignore);
    [[nodiscard]] bool CollisionIgnored(const Collider& collider1, const Collider& collider2) const;
    [[nodiscard]] Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    [[nodiscard]] bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool hit);
    void SyncTransforms();

    // --- step timing (benchmarks) ---
    /// Wall time of the fixed-step hook as a whole and of Bullet's own step inside it, summed over
    /// the steps since timing was switched on; nothing is measured while it is off.
    struct StepTimes {
        double hookSeconds = 0.0;
        double bulletSeconds = 0.0;
        long steps = 0;
    };
    /// Switches timing on (clearing the sums) or off.
    void SetStepTiming(bool on);
    [[nodiscard]] StepTimes stepTimes() const;

    struct Impl;

private:
    PhysicsWorld();
    Impl* impl_;  // lives for the process, like the runtime it hooks into
};

}  // namespace engine
