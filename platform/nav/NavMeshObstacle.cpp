#include "platform/nav/NavMeshObstacle.h"

#include <recastnavigation/DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

constexpr float kTurnThresholdDeg = 5.0f;

Vector3 Abs(const Vector3& v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

}  // namespace

void NavMeshObstacle::WorldBox(Vector3& lo, Vector3& hi) const {
    const Transform* t = transform();
    const Vector3 c = t->TransformPoint(center);
    const Vector3 h = Abs(size) * 0.5f;
    // The bounds of the turned box: each local half axis adds its reach along every world axis.
    const Vector3 half = Abs(t->TransformVector({h.x, 0, 0})) + Abs(t->TransformVector({0, h.y, 0})) +
                         Abs(t->TransformVector({0, 0, h.z}));
    lo = c - half;
    hi = c + half;
}

void NavMeshObstacle::OnEnable() {
    primed_ = false;
    resting_ = false;
    still_ = 0.0f;
}

bool NavMeshObstacle::Rolling() const {
    const Rigidbody* body = GetComponent<Rigidbody>();
    if (!body || body->isKinematic())
        return false;
    const Vector3 v = body->velocity();
    return std::sqrt(v.x * v.x + v.z * v.z) * carvingTimeToStationary > carvingMoveThreshold;
}

bool NavMeshObstacle::CarvedBox(Vector3& lo, Vector3& hi) {
    if (!carving)
        return false;
    if (!carveOnlyStationary) {
        WorldBox(lo, hi);
        return true;
    }
    // Something placed where it stands (a parked car at load) carves at once; only motion clears it.
    // One switched on while it still rolls (a car just left) waits until it has stopped.
    if (!primed_) {
        primed_ = true;
        resting_ = !Rolling();
        still_ = 0.0f;
        anchor_ = transform()->position();
        anchorRotation_ = transform()->rotation();
        if (resting_)
            WorldBox(restLo_, restHi_);
    }
    if (!resting_)
        return false;
    lo = restLo_;
    hi = restHi_;
    return true;
}

void NavMeshObstacle::Update() {
    if (!carving) {
        Avoided();
        return;
    }
    Leave();
    if (!carveOnlyStationary)
        return;
    Vector3 lo, hi;
    CarvedBox(lo, hi);  // primes on the first frame
    const Vector3 at = transform()->position();
    const Quaternion turn = transform()->rotation();
    const float dx = at.x - anchor_.x, dz = at.z - anchor_.z;
    // Across the ground only: a body settling on its springs is not a car driving away.
    const bool moved = std::sqrt(dx * dx + dz * dz) > carvingMoveThreshold ||
                       Quaternion::Angle(turn, anchorRotation_) > kTurnThresholdDeg;
    if (moved) {
        anchor_ = at;
        anchorRotation_ = turn;
        still_ = 0.0f;
        resting_ = false;
        return;
    }
    still_ += Time::deltaTime();
    if (!resting_ && still_ >= carvingTimeToStationary) {
        resting_ = true;
        WorldBox(restLo_, restHi_);
    }
}

}  // namespace engine

namespace engine {

// Stands in the crowd as an agent with no way of its own, put back where its object is each frame
// with its object's velocity, so the walkers' avoidance sees it coming.
void NavMeshObstacle::Avoided() {
    NavWorld& world = NavWorld::Get();
    // Joins a crowd others have made; an obstacle alone is no reason to look at the scene.
    dtCrowd* crowd = world.crowd();
    const float dt = Time::deltaTime();
    const Vector3 at = transform()->TransformPoint(center);
    const Vector3 velocity = dt > 0.0f ? (at - last_) / dt : Vector3::zero();
    const bool known = slot_.index >= 0 && slot_.generation == world.generation();
    last_ = at;
    Leave();
    if (!crowd)
        return;
    dtCrowdAgentParams p{};
    p.radius = std::clamp(0.5f * std::max(std::abs(size.x), std::abs(size.z)), 0.05f, 3.0f);
    p.height = std::max(0.1f, std::abs(size.y));
    p.maxAcceleration = 0.1f;
    p.maxSpeed = 50.0f;
    p.collisionQueryRange = p.radius * 4.0f;
    p.pathOptimizationRange = p.radius * 4.0f;
    p.updateFlags = 0;  // it steers for nobody
    const float pos[3] = {at.x, at.y, at.z};
    const int index = crowd->addAgent(pos, &p);
    if (index < 0)
        return;
    dtCrowdAgent* agent = crowd->getEditableAgent(index);
    if (!agent || agent->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd->removeAgent(index);
        return;
    }
    slot_.index = index;
    slot_.generation = world.generation();
    if (known && velocity.magnitude() < p.maxSpeed) {  // a jump (a teleport) is no velocity
        const float v[3] = {velocity.x, 0.0f, velocity.z};
        std::copy(v, v + 3, agent->vel);
        std::copy(v, v + 3, agent->dvel);
    }
}

void NavMeshObstacle::Leave() {
    NavWorld& world = NavWorld::Get();
    if (slot_.index >= 0 && slot_.generation == world.generation() && world.crowd())
        world.crowd()->removeAgent(slot_.index);
    slot_.index = -1;
    slot_.generation = -1;
}

void NavMeshObstacle::OnDisable() {
    Leave();
}

void NavMeshObstacle::OnDestroy() {
    Leave();
}

}  // namespace engine
