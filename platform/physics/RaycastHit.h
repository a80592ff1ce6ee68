#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// The result of a ray, line or sphere cast. Pointers are valid until the end of the frame.
struct RaycastHit {
    /// The collider hit.
    Collider* collider = nullptr;
    /// The body the collider is attached to, or null for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The transform of the body hit, or of the collider when it has no body.
    Transform* transform = nullptr;
    /// World point of impact on the collider's surface (metres).
    Vector3 point;
    /// Unit surface normal at `point`.
    Vector3 normal;
    /// Distance travelled along the cast until the impact (metres).
    float distance = 0.0f;
};

}  // namespace engine
