#pragma once

#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

/// A capsule along a local axis (`direction` 0 = x, 1 = y, 2 = z; default y). `height` is the
/// full length including both caps (default 2 m); a height below twice the radius gives a ball.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(Kind::Capsule) {}

    [[nodiscard]] Vector3 center() const { return center_; }
    void SetCenter(const Vector3& local);
    [[nodiscard]] float radius() const { return radius_; }
    void SetRadius(float radius);
    [[nodiscard]] float height() const { return height_; }
    void SetHeight(float height);
    [[nodiscard]] int direction() const { return direction_; }
    /// Values outside 0-2 are refused with a logged error.
    void SetDirection(int axis);

private:
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
