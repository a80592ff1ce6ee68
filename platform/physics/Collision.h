#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// What a collision callback (OnCollisionEnter/Stay/Exit) is told about the other side. The
/// pointers are valid during the callback; keep Ref<> handles to use them later.
struct Collision {
    /// The other collider, its object, and the body it is attached to (null when static).
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    /// The other body's transform, or the other collider's transform when it has no body.
    Transform* transform = nullptr;
    /// The other side's velocity minus this side's, at the contact, just before the step (m/s).
    Vector3 relativeVelocity;
    /// Total impulse the solver applied at the contacts this step (N·s), pointing towards this side.
    Vector3 impulse;
    /// The contact points of this step; empty in OnCollisionExit.
    std::vector<ContactPoint> contacts;

    /// The object that was hit: the other body's object, else the other collider's (a car's body,
    /// not the child that carries the collider struck).
    [[nodiscard]] GameObject* hitObject() const;

    [[nodiscard]] int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The i-th contact point; precondition 0 <= i < contactCount().
    [[nodiscard]] const ContactPoint& GetContact(int i) const {
        return contacts[static_cast<std::size_t>(i)];
    }
};

}  // namespace engine
