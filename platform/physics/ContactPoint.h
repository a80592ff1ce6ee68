#pragma once

#include "platform/engine/Vector3.h"

namespace engine {

class Collider;

/// One point of contact, seen from the collider that receives the callback.
struct ContactPoint {
    /// World position on the other collider's surface (metres).
    Vector3 point;
    /// Unit normal of the other collider's surface at `point`, pointing towards this collider.
    Vector3 normal;
    /// The receiving side's collider and the other one; valid during the callback only.
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    /// Distance between the surfaces at this point (negative while they overlap).
    float separation = 0.0f;
};

}  // namespace engine
