#include "platform/kits/TrafficAI.h"

#include <algorithm>

#include "platform/engine/MainThread.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

using engine::Vector3;

void TrafficAI::SetRoute(int lane, std::shared_ptr<const LoopPath> path, float distanceAlong) {
    engine::AssertMainThread("TrafficAI::SetRoute");
    if (!path || path->empty())
        return;
    path_ = std::move(path);
    lane_ = lane;
    distance_ = path_->Wrap(distanceAlong);
    blocked_ = false;
    Place();
}

void TrafficAI::ResetRoute() {
    path_.reset();
    lane_ = -1;
    distance_ = 0.0f;
    blocked_ = false;
}

void TrafficAI::Stop() {
    speed_ = 0.0f;
    if (auto* body = GetComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
    }
}

void TrafficAI::FixedUpdate() {
    if (!path_)
        return;
    const float dt = engine::Time::fixedDeltaTime();
    if (blocked_)
        speed_ = std::max(0.0f, speed_ - braking * dt);
    else
        speed_ = std::min(maxSpeed, speed_ + acceleration * dt);
    if (speed_ <= 0.0f)
        return;
    distance_ = path_->Wrap(distance_ + speed_ * dt);
    Place();
}

void TrafficAI::Place() {
    const Vector3 at = path_->PointAt(distance_);
    Vector3 facing = path_->PointAt(distance_ + lookAhead) - at;
    facing.y = 0.0f;
    if (facing.sqrMagnitude() < 1e-6f)
        facing = path_->DirectionAt(distance_);
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(facing.normalized());
    // A kinematic body follows its transform before the next physics step.
    transform()->SetPositionAndRotation(at, rotation);
}

}  // namespace kits
