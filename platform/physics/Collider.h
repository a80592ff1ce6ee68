#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/physics/Bounds.h"

namespace engine {

class Rigidbody;
struct ColliderEntry;

/// Base of the collision shapes. A collider takes part in the physics world while it is enabled
/// and its object is active in the hierarchy; it moves with the nearest body on its object or an
/// ancestor (attachedRigidbody) and is static otherwise. Switching it off, deactivating its
/// object or destroying it ends its contacts at once: the exit callbacks run before that call
/// returns (to each side that heard the enter; none while Runtime::Reset destroys everything).
/// Callbacks go to every MonoBehaviour (also disabled ones) of the collider's object and, when
/// different, of its body's object; objects inactive or marked for destruction hear nothing. Sizes are in
/// metres in the collider's local space and scale with the transform (spheres and capsule radii by the
/// largest axis).
class Collider : public Behaviour {
public:
    enum class Kind { Box, Sphere, Capsule, Mesh, Wheel };

    Collider(const Collider& other);
    ~Collider() override;

    /// A trigger reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding. Trigger events
    /// need a body on one side (kinematic or dynamic); collision events need a dynamic body.
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// The body this collider moves with, or null when static (or not in the world).
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    /// World-space box around the collider as the world holds it (as of the last step or
    /// Physics::SyncTransforms); empty (zero size at the origin) while not in the world.
    [[nodiscard]] Bounds bounds() const;
    [[nodiscard]] Kind kind() const { return kind_; }

    // Lifecycle, called by the engine.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    explicit Collider(Kind kind) : kind_(kind) {}
    /// Subclasses call this when a size or centre changes, so the world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    Kind kind_;
    bool isTrigger_ = false;
    ColliderEntry* entry_ = nullptr;
};

}  // namespace engine
