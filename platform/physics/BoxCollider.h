#pragma once

#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

/// A box: `center` and full `size` in the collider's local space (default 1 m cube at the origin).
class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Kind::Box) {}

    [[nodiscard]] Vector3 center() const { return center_; }
    void SetCenter(const Vector3& local);
    /// Full size per axis; negative values are taken as their magnitude.
    [[nodiscard]] Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
