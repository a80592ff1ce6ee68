#include "platform/kits/Pedestrian.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"

namespace kits {
namespace {

// It steers for the loop point this far on, and is sent on once that point has moved this far.
constexpr float kLookAhead = 3.0f;
constexpr float kRetarget = 1.0f;
// A point this near the mesh is on it. Where something stands on the loop it looks up to this far
// past it for the way on; a longer stretch off the mesh is walked by placing it along the loop.
constexpr float kOnMesh = 0.5f;
constexpr float kSkip = 12.0f;
// Its progress is looked for this far along the loop either side of the last.
constexpr float kTrack = 8.0f;
// Placed along the loop, it looks for the mesh again this often (seconds).
constexpr float kRetry = 0.5f;

// `to` minus `from` along the loop, the short way round.
float Between(const LoopPath& loop, float from, float to) {
    const float half = 0.5f * loop.length();
    return loop.Wrap(to - from + half) - half;
}

}  // namespace

void Pedestrian::Walk(std::shared_ptr<const LoopPath> path, float distanceAlong, bool reverse) {
    engine::AssertMainThread("Pedestrian::Walk");
    if (!path || path->empty())
        return;
    path_ = std::move(path);
    distance_ = path_->Wrap(distanceAlong);
    reverse_ = reverse;
    targeted_ = false;
    rejoin_ = false;
    retry_ = 0.0f;
    Place();
    // Its agent takes it from here on the next step, not on to where it was going.
    if (auto* agent = agent_.Get(*this); agent && agent->enabled())
        agent->ResetPath();
}

void Pedestrian::StopWalking() {
    path_.reset();
    AgentOff();
}

bool Pedestrian::onNavMesh() const {
    const engine::NavMeshAgent* agent = agent_.Get(*this);
    return agent && agent->enabled() && agent->isOnNavMesh();
}

void Pedestrian::OnDisable() {
    AgentOff();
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
    if (Steer())
        return;
    AgentOff();
    if (rejoin_) {
        distance_ = path_->NearestDistance(transform()->position());
        rejoin_ = false;
    }
    const float step = walkSpeed * engine::Time::fixedDeltaTime();
    distance_ = path_->Wrap(distance_ + (reverse_ ? -step : step));
    Place();
}

bool Pedestrian::Steer() {
    engine::NavMeshAgent* agent = agent_.Get(*this);
    if (!agent)
        return false;
    const bool placed = agent->enabled() && agent->isOnNavMesh();
    if (!placed && (retry_ -= engine::Time::fixedDeltaTime()) > 0.0f)
        return false;
    const engine::Vector3 at = transform()->position();
    const float along = rejoin_ ? path_->NearestDistance(at) : path_->NearestDistance(at, distance_, kTrack);
    const float sign = reverse_ ? -1.0f : 1.0f;
    const float want = path_->Wrap(along + sign * kLookAhead);
    if (placed && targeted_ && agent->hasPath() &&
        std::abs(Between(*path_, targetAlong_, want)) < kRetarget) {
        distance_ = along;
        return true;
    }
    retry_ = kRetry;
    engine::NavMeshHit hit;
    // The agent can only take a body that stands on the mesh.
    if (!placed && !engine::NavMesh::SamplePosition(at, hit, kOnMesh, engine::NavMesh::AllAreas))
        return false;
    for (float extra = 0.0f; extra <= kSkip; extra += 1.0f) {
        if (!engine::NavMesh::SamplePosition(path_->PointAt(want + sign * extra), hit, kOnMesh,
                                             engine::NavMesh::AllAreas))
            continue;
        if (!agent->enabled())
            agent->SetEnabled(true);
        agent->speed = walkSpeed;
        if (!agent->SetDestination(hit.position))
            return false;
        distance_ = along;
        targetAlong_ = want;
        targeted_ = true;
        rejoin_ = false;
        retry_ = 0.0f;
        return true;
    }
    return false;
}

void Pedestrian::AgentOff() {
    targeted_ = false;
    if (auto* agent = agent_.Get(*this); agent && agent->enabled())
        agent->SetEnabled(false);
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
    AgentOff();  // it keeps its loop, to walk back to once it is up again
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
    rejoin_ = true;
    targeted_ = false;
    retry_ = 0.0f;
    if (auto* health = health_.Get(*this))
        health->ResetMe();
}

}  // namespace kits
