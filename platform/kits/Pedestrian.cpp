#include "platform/kits/Pedestrian.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/physics/Rigidbody.h"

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
    const Health* health = health_.Get(*this);
    return !health || health->IsAlive();
}

bool Pedestrian::walking() const {
    return path_ && alive();
}

float Pedestrian::speed() const {
    return walking() && isActiveAndEnabled() ? walkSpeed : 0.0f;
}

void Pedestrian::FixedUpdate() {
    if (down_) {
        downTime_ += engine::Time::fixedDeltaTime();
        return;
    }
    if (!alive()) {
        Fall();
        return;
    }
    if (!walking())
        return;
    HoldBody(true);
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

namespace kits {

void Pedestrian::HoldBody(bool upright) {
    auto* body = body_.Get(*this);
    if (!body || body->isKinematic())
        return;
    if (upright) {
        // Walking is placed by the path; what bumped it last step does not carry it off.
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
        return;
    }
    body->SetUseGravity(true);
    body->SetConstraints(engine::RigidbodyConstraints::None);
}

void Pedestrian::Fall() {
    down_ = true;
    downTime_ = 0.0f;
    path_.reset();
    upLayer_ = gameObject()->layer();
    if (downLayer >= 0)
        gameObject()->SetLayer(downLayer);
    HoldBody(false);
    if (auto* body = body_.Get(*this); body && !body->isKinematic()) {
        // Topple over, away from whatever it was struck by (or forwards).
        engine::Vector3 push = body->velocity();
        push.y = 0.0f;
        if (push.sqrMagnitude() < 1e-4f)
            push = transform()->forward();
        const engine::Vector3 axis = engine::Vector3::Cross(engine::Vector3::up(), push.normalized());
        body->SetAngularVelocity(axis * 4.0f);
    }
}

void Pedestrian::Revive() {
    if (!down_)
        return;
    down_ = false;
    downTime_ = 0.0f;
    if (downLayer >= 0)
        gameObject()->SetLayer(upLayer_);
    if (auto* body = body_.Get(*this); body && !body->isKinematic()) {
        body->SetUseGravity(false);
        body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
    }
    transform()->SetRotation(engine::Quaternion::identity());
    if (auto* health = health_.Get(*this))
        health->ResetMe();
}

}  // namespace kits
