/*
 * Stores the capsule's dimensions and reports each accepted change through ShapeChanged, after the
 * new value is in place.
 */
#include "platform/physics/CapsuleCollider.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Vector3.h"

namespace engine {

void CapsuleCollider::SetCenter(const Vector3& local) {
    center_ = local;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::fabs(height);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // A refused axis returns before ShapeChanged, so the old direction stays and no rebuild is
    // asked for.
    if (axis < 0 || axis > 2) {
        Debug::LogError("CapsuleCollider direction must be 0 (x), 1 (y) or 2 (z).");
        return;
    }
    direction_ = axis;
    ShapeChanged();
}

}  // namespace engine
