#include "platform/kits/TrafficAI.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace kits {

using engine::Vector3;

namespace {
/// The probe follows the lane in this many straight pieces, so it stays in the lane round corners.
constexpr int kProbePieces = 4;
}  // namespace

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

float TrafficAI::ProbeAhead() const {
    if (!path_ || probeLength <= 0.0f)
        return probeLength;
    engine::Transform* self = transform();
    const Vector3 lift{0.0f, probeRadius + 0.15f, 0.0f};
    auto mine = [self](const engine::Collider* c) { return c && c->transform()->IsChildOf(self); };
    // The sphere starts just clear of the bumper; what already touches it there is right ahead.
    // Free road counts from the bumper to the sphere's leading side where it touched.
    const float start = distance_ + frontOffset + probeRadius + 0.05f;
    Vector3 from = path_->PointAt(start) + lift;
    // Whether anything but the car itself is there; order does not matter.
    engine::Physics::OverlapSphereNonAlloc(from, probeRadius, touching_, probeLayers,
                                           engine::QueryTriggerInteraction::Ignore);
    if (!std::all_of(touching_.begin(), touching_.end(), mine))
        return 0.0f;
    const float piece = probeLength / kProbePieces;
    for (int i = 0; i < kProbePieces; ++i) {
        const Vector3 to = path_->PointAt(start + piece * static_cast<float>(i + 1)) + lift;
        const Vector3 step = to - from;
        const float length = step.magnitude();
        engine::RaycastHit hit;
        if (length > 1e-4f &&
            engine::Physics::SphereCast(from, probeRadius, step / length, hit, length, probeLayers,
                                        engine::QueryTriggerInteraction::Ignore) &&
            !mine(hit.collider))
            return std::min(probeLength,
                            piece * static_cast<float>(i) + hit.distance + 2.0f * probeRadius + 0.05f);
        from = to;
    }
    return probeLength;
}

void TrafficAI::FixedUpdate() {
    if (!path_)
        return;
    const float dt = engine::Time::fixedDeltaTime();
    clearAhead_ = ProbeAhead();
    // The fastest speed from which the vehicle still stops short of what the probe found.
    const float room = std::max(0.0f, clearAhead_ - stopGap);
    const float stoppable = clearAhead_ >= probeLength ? maxSpeed : std::sqrt(2.0f * braking * room);
    if (blocked_)
        speed_ = std::max(0.0f, speed_ - braking * dt);
    else
        speed_ = std::min(maxSpeed, speed_ + acceleration * dt);
    speed_ = std::min(speed_, stoppable);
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
