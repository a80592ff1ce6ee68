/*
 * Keeps the box's local centre and non-negative size; each setter stores first, then reports
 * through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/engine/Vector3.h"

#include <cmath>

namespace engine {

void BoxCollider::SetCenter(const Vector3& local) {
    center_ = local;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)};
    ShapeChanged();
}

}  // namespace engine
