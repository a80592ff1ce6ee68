/*
 * Both setters store the new shape value first and then call ShapeChanged(), even when nothing
 * changed.
 */
#include "platform/physics/SphereCollider.h"
#include "platform/engine/Vector3.h"

#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const Vector3& local) {
    center_ = local;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::fabs(radius);
    ShapeChanged();
}

}  // namespace engine
