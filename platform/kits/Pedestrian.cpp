#include "platform/kits/Pedestrian.h"

#include "platform/engine/MainThread.h"
#include "platform/kits/Health.h"

namespace kits {

void Pedestrian::Walk(std::shared_ptr<const LoopPath> path, float distanceAlong, bool reverse) {
    engine::AssertMainThread("Pedestrian::Walk");
    if (!path || path->empty())
        return;
    path_ = std::move(path);
    distance_ = path_->Wrap(distanceAlong);
    reverse_ = reverse;
    Place();
}

bool Pedestrian::alive() const {
    const Health* health = GetComponent<Health>();
    return !health || health->IsAlive();
}

bool Pedestrian::walking() const {
    return path_ && alive();
}

float Pedestrian::speed() const {
    return walking() && isActiveAndEnabled() ? walkSpeed : 0.0f;
}

void Pedestrian::FixedUpdate() {
    if (!walking())
        return;
    const float step = walkSpeed * engine::Time::fixedDeltaTime();
    distance_ = path_->Wrap(distance_ + (reverse_ ? -step : step));
    Place();
}

void Pedestrian::Place() {
    const engine::Vector3 at = path_->PointAt(distance_);
    engine::Vector3 facing = path_->PointAt(distance_ + (reverse_ ? -0.5f : 0.5f)) - at;
    facing.y = 0.0f;
    if (facing.sqrMagnitude() > 1e-8f)
        transform()->SetPositionAndRotation(at, engine::Quaternion::LookRotation(facing.normalized()));
    else
        transform()->SetPosition(at);
}

}  // namespace kits
