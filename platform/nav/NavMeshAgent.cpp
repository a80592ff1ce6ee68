/*
 * Moves an object as one agent of the shared Detour crowd. SetDestination snaps the target to the
 * mesh and Request hands it to the crowd; each Update then pushes the settings, has NavWorld step
 * the crowd and copies the agent's position back to the transform. slot_ ties the agent to one
 * generation of the crowd and written_ holds the last position synchronised with it, so a rebuilt
 * crowd or an outside move leads to a new placement. Without a walkable surface the crowd is left
 * out and WalkStraight moves the object.
 */
#include "platform/nav/NavMeshAgent.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/nav/NavWorld.h"

namespace engine {
namespace {

constexpr float kMaxRadius = 3.0f;
// Moved by anything but the crowd by more than this, the agent is placed again where it stands.
constexpr float kMovedAside = 0.01f;

// Looks at the index alone, so an index from an older crowd could match another agent; isOnNavMesh
// adds the generation check.
const dtCrowdAgent* Live(int index) {
    dtCrowd* crowd = NavWorld::Get().crowd();
    if (!crowd || index < 0)
        return nullptr;
    const dtCrowdAgent* agent = crowd->getAgent(index);
    return agent && agent->active ? agent : nullptr;
}

}  // namespace

// Runs on every Update, so a change to the public fields takes effect without a setter.
void NavMeshAgent::PushParams() {
    dtCrowd* crowd = NavWorld::Get().crowd();
    if (!crowd || slot_.index < 0)
        return;
    dtCrowdAgentParams p{};
    p.radius = std::clamp(radius, 0.05f, kMaxRadius);
    p.height = std::max(0.1f, height);
    p.maxAcceleration = std::max(0.1f, acceleration);
    p.maxSpeed = std::max(0.0f, speed);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // The crowd has no priority of its own. Up to 50 the number sets how hard an agent keeps off
    // its neighbours; past it, how early it steps aside for them (NavWorld's avoidance sets, one per
    // quarter of the range), while it keeps off them less and less: the crowd pushes neighbours apart
    // as far off as it looks ahead (12 radii), so a strong push would stop two people meeting
    // head-on before they could step round each other.
    const int priority = std::clamp(avoidancePriority, 0, 99);
    // Priority 0 to 24 picks set 0, 50 picks set 2 and 99 picks set 3.
    p.obstacleAvoidanceType = static_cast<unsigned char>(priority / 25);
    // The push climbs from 0 to 50/99 (about 0.51) at priority 50, then falls from 48/97 at 51 to
    // 0 at 99, so the weight runs from 0.5 to about 2.0 and back.
    const float push =
        priority <= 50 ? static_cast<float>(priority) / 99.0f : static_cast<float>(99 - priority) / 97.0f;
    p.separationWeight = 0.5f + 3.0f * push;
    crowd->updateAgentParameters(slot_.index, &p);
}

// Joins the crowd afresh where the transform stands, giving up any earlier slot first. The new
// crowd agent has no target, so a caller that wants the walk to go on must call Request
// afterwards.
bool NavMeshAgent::Place() {
    NavWorld& world = NavWorld::Get();
    Leave();
    if (!world.Refresh())
        return false;
    const Vector3 at = transform()->position();
    const float pos[3] = {at.x, at.y, at.z};
    dtCrowdAgentParams p{};
    p.radius = std::clamp(radius, 0.05f, kMaxRadius);
    p.height = std::max(0.1f, height);
    p.maxAcceleration = std::max(0.1f, acceleration);
    p.maxSpeed = std::max(0.0f, speed);
    const int index = world.crowd()->addAgent(pos, &p);
    if (index < 0)
        return false;
    slot_.index = index;
    slot_.generation = world.generation();
    // Detour hands out an index even when it finds no polygon nearby and marks the agent invalid;
    // the slot has to be given back or it would stay occupied.
    if (Live(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        Leave();
        return false;
    }
    PushParams();
    // Stores the transform's position, not the point the crowd snapped to: the transform has not
    // moved yet, and the snapped point could look like an outside move at the next check.
    written_ = at;
    return true;
}

// Removes the agent only from the generation that issued its index, since in a rebuilt crowd the
// same number may belong to another. The slot ends empty, so a second call does nothing.
void NavMeshAgent::Leave() {
    if (slot_.index >= 0 && slot_.generation == NavWorld::Get().generation() && NavWorld::Get().crowd())
        NavWorld::Get().crowd()->removeAgent(slot_.index);
    slot_.index = -1;
    slot_.generation = -1;
}

void NavMeshAgent::Request() {
    dtCrowd* crowd = NavWorld::Get().crowd();
    if (!crowd || slot_.index < 0 || !hasPath_)
        return;
    // Only the crowd's target is dropped; destination_ and hasPath_ remain, so clearing isStopped_
    // can request the same walk again.
    if (isStopped_ || arrived_) {
        crowd->resetMoveTarget(slot_.index);
        return;
    }
    dtQueryFilter filter;
    const float target[3] = {destination_.x, destination_.y, destination_.z};
    dtPolyRef ref = 0;
    float nearest[3];
    NavWorld::Get().query()->findNearestPoly(target, crowd->getQueryHalfExtents(), &filter, &ref, nearest);
    if (ref)
        crowd->requestMoveTarget(slot_.index, ref, nearest);
}

bool NavMeshAgent::isOnNavMesh() const {
    return Live(slot_.index) && slot_.generation == NavWorld::Get().generation();
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    AssertMainThread("NavMeshAgent::SetDestination");
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("\"SetDestination\" can only be called on an active agent.");
        return false;
    }
    NavWorld& world = NavWorld::Get();
    if (!world.Refresh()) {
        // A scene without a walkable surface: the agent walks straight (see Update).
        Leave();
        destination_ = target;
        hasPath_ = true;
        arrived_ = false;
        return true;
    }
    // An object moved 0.02 m since the last write is placed again first, so the path starts where
    // it stands now.
    if (!isOnNavMesh() || Vector3::Distance(transform()->position(), written_) > kMovedAside)
        Place();
    if (!isOnNavMesh()) {
        Debug::LogWarning("\"SetDestination\" can only be called on an agent placed on a navigation mesh.");
        return false;
    }
    dtQueryFilter filter;
    const float at[3] = {target.x, target.y, target.z};
    dtPolyRef ref = 0;
    float nearest[3];
    // One NaN or infinite coordinate makes the sum non-finite, so a single test covers all three.
    // The lookup can also succeed without finding a polygon, which leaves ref at 0. The stored
    // destination is still untouched here.
    if (!std::isfinite(target.x + target.y + target.z) ||
        dtStatusFailed(world.query()->findNearestPoly(at, world.crowd()->getQueryHalfExtents(), &filter, &ref,
                                                      nearest)) ||
        !ref)
        return false;
    destination_ = {nearest[0], nearest[1], nearest[2]};
    hasPath_ = true;
    arrived_ = false;
    PushParams();
    Request();
    return true;
}

Vector3 NavMeshAgent::destination() const {
    return hasPath_ ? destination_ : transform()->position();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_)
        return 0.0f;
    const Vector3 here = transform()->position();
    const dtCrowdAgent* agent = isOnNavMesh() ? Live(slot_.index) : nullptr;
    // Until the crowd has a valid target and corners there is nothing to add up, so the straight
    // line stands in, which may be shorter than the real way.
    if (!agent || arrived_ || agent->ncorners == 0 || agent->targetState != DT_CROWDAGENT_TARGET_VALID)
        return Vector3::Distance(here, destination_);
    float total = 0.0f;
    // With corners after 3 m and a further 4 m, and 5 m from the last one to the destination, the
    // result is 12.
    Vector3 from{agent->npos[0], agent->npos[1], agent->npos[2]};
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vector3 corner{agent->cornerVerts[i * 3], agent->cornerVerts[i * 3 + 1],
                             agent->cornerVerts[i * 3 + 2]};
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    // The crowd shows a few corners ahead; the rest of the way is counted straight.
    return total + Vector3::Distance(from, destination_);
}

void NavMeshAgent::SetIsStopped(bool stopped) {
    if (stopped == isStopped_)
        return;
    isStopped_ = stopped;
    Request();
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    arrived_ = false;
    if (dtCrowd* crowd = NavWorld::Get().crowd(); crowd && isOnNavMesh())
        crowd->resetMoveTarget(slot_.index);
}

bool NavMeshAgent::Warp(const Vector3& position) {
    transform()->SetPosition(position);
    // Placing loses the crowd's target, so it is requested again; the comma expression then yields
    // true. The transform keeps the new position even if placing fails.
    return Place() && (Request(), true);
}

void NavMeshAgent::Update() {
    // Zeroed first, so each early return below reports an agent at rest.
    velocity_ = Vector3::zero();
    NavWorld& world = NavWorld::Get();
    Transform* t = transform();
    if (!world.Refresh()) {
        WalkStraight();
        return;
    }
    if (!isOnNavMesh() || Vector3::Distance(t->position(), written_) > kMovedAside) {
        if (!Place())
            return;
        Request();
    }
    PushParams();
    const float dt = Time::deltaTime();
    world.StepCrowd(Time::frameCount(), dt);
    const dtCrowdAgent* agent = Live(slot_.index);
    if (!agent || dt <= 0.0f)
        return;
    const Vector3 now{agent->npos[0], agent->npos[1], agent->npos[2]};
    velocity_ = {agent->vel[0], agent->vel[1], agent->vel[2]};
    t->SetPosition(now);
    // Recorded together with the write, so the next Update does not take this move for an outside
    // one.
    written_ = now;
    // The target must be valid, so a path still being worked out cannot count as arrival. The 0.05
    // m floor lets an agent with stoppingDistance 0 finish without hitting the exact point. Once
    // set, arrived_ keeps Request from renewing the target.
    if (hasPath_ && !arrived_ && !isStopped_ && agent->targetState == DT_CROWDAGENT_TARGET_VALID &&
        remainingDistance() <= std::max(stoppingDistance, 0.05f)) {
        arrived_ = true;
        world.crowd()->resetMoveTarget(slot_.index);
    }
    // Height is ignored to keep the object upright, and below 0.01 m/s across the ground the
    // facing is kept. At 120 degrees per second a 0.02 s frame turns at most 2.4 degrees.
    const Vector3 flat{velocity_.x, 0.0f, velocity_.z};
    if (flat.sqrMagnitude() > 1e-4f)
        t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat.normalized()),
                                                 std::max(0.0f, angularSpeed) * dt));
}

void NavMeshAgent::WalkStraight() {
    Leave();
    const float dt = Time::deltaTime();
    if (!hasPath_ || isStopped_ || dt <= 0.0f)
        return;
    Transform* t = transform();
    const Vector3 from = t->position();
    const Vector3 toTarget = destination_ - from;
    // With the target 10 m away and stoppingDistance 2, 8 m are left; at speed 3.5 a 0.1 s frame
    // covers 0.35 m of it.
    const float left = toTarget.magnitude() - stoppingDistance;
    if (left <= 0.0f)
        return;
    const float step = std::min(left, speed * dt);
    const Vector3 direction = toTarget.normalized();
    t->SetPosition(from + direction * step);
    // Uses the step really taken, so a shortened last step reports a lower speed.
    velocity_ = direction * (step / dt);
    const Vector3 flat{direction.x, 0.0f, direction.z};
    if (flat.sqrMagnitude() > 1e-6f)
        t->SetRotation(Quaternion::LookRotation(flat));
}

// The path is dropped, so enabling again does not resume the walk; isStopped_ is kept.
void NavMeshAgent::OnDisable() {
    hasPath_ = false;
    arrived_ = false;
    velocity_ = Vector3::zero();
    Leave();
}

void NavMeshAgent::OnDestroy() {
    Leave();
}

}  // namespace engine
