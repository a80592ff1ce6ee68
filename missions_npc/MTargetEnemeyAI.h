#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/kits/Animator.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

class WaypointGroup;

/// A mission target: stands or walks its route until its sight sees the player, then runs along
/// the route for good.
class MTargetEnemeyAI : public engine::MonoBehaviour {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<kits::Animator> anim;
    engine::Ref<WaypointGroup> waypointGroup;
    engine::Ref<engine::Transform> curWayPoint;
    int waypointNumber = 0;
    bool countBackwards = false;
    bool closePath = false;
    /// Stand still until seen.
    bool standWatch = false;
    bool isPatroling = false;
    /// Start patrolling on enable without being handed a route.
    bool testing = false;
    float walkSpeed = 1.0f;
    float runSpeed = 2.0f;
    float speedAmt = 1.0f;

    void OnEnable() override;
    void SetMe(WaypointGroup* group);
    /// Seen: run along the route from now on.
    void OnHit();
    void Dead();

private:
    engine::Routine Patrol();
    void StartPatrol();
    void SetAnimation(float speed);

    engine::RoutineHandle patrol_;
};

}  // namespace game
