#pragma once

#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

/// A ball: `center` in local space and `radius` (default 0.5 m), scaled by the largest axis.
class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Kind::Sphere) {}

    [[nodiscard]] Vector3 center() const { return center_; }
    void SetCenter(const Vector3& local);
    [[nodiscard]] float radius() const { return radius_; }
    /// Negative radii are taken as their magnitude.
    void SetRadius(float radius);

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

}  // namespace engine
