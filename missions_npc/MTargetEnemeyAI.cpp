/*
 * Walks a target along its waypoint group with one endless coroutine that wakes once a second.
 * SetMe hands over the route, OnHit raises the speed, and both start the coroutine through
 * StartPatrol, where isPatroling prevents a second one. Dead adds the kill to the squad count kept
 * by MEnemyAI.
 */
#include "missions_npc/MTargetEnemeyAI.h"

#include "missions_npc/MEnemyAI.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Transform.h"

namespace game {

void MTargetEnemeyAI::OnEnable() {
    if (isPatroling) {
        // Re-enabled after a deactivation that ended the routine: walk on as before.
        StopCoroutine(patrol_);
        // StartPatrol does nothing while this flag is set, so it has to be cleared first.
        isPatroling = false;
        StartPatrol();
        return;
    }
    if (testing && waypointGroup) {
        curWayPoint = waypointGroup->First();
        speedAmt = walkSpeed;
        StartPatrol();
    }
}

void MTargetEnemeyAI::SetMe(WaypointGroup* group) {
    waypointGroup = group;
    curWayPoint = group ? group->First() : nullptr;
    // The route is stored but not walked; OnHit starts the patrol later.
    if (standWatch)
        return;
    speedAmt = walkSpeed;
    StartPatrol();
}

void MTargetEnemeyAI::StartPatrol() {
    if (!isPatroling)
        patrol_ = StartCoroutine(Patrol());
}

engine::Routine MTargetEnemeyAI::Patrol() {
    for (;;) {
        isPatroling = true;
        if (curWayPoint && waypointGroup &&
            engine::Vector3::Distance(transform()->position(), curWayPoint->position()) < 2.5f) {
            waypointNumber = std::max(0, waypointGroup->IndexOf(curWayPoint.Get()));
            // When there is no next point, the current one stays the destination.
            if (auto* next = waypointGroup->Next(waypointNumber, closePath, countBackwards))
                curWayPoint = next;
        }
        if (curWayPoint && agent) {
            engine::Debug::Log("Traving to Point");
            agent->SetDestination(curWayPoint->position());
            agent->SetIsStopped(false);
            agent->speed = speedAmt;
        }
        SetAnimation(speedAmt);
        co_await engine::WaitForSeconds(1.0f);
    }
}

void MTargetEnemeyAI::SetAnimation(float speed) {
    if (anim)
        anim->SetFloat("Speed", speed > 0.0f ? speed : 0.0f);
    if (speed > walkSpeed)
        engine::Debug::Log("Spee");
}

void MTargetEnemeyAI::OnHit() {
    StartPatrol();
    // Patrol copies speedAmt to the agent every second, so this makes the run last, while the
    // direct write below makes it begin at once.
    speedAmt = runSpeed;
    if (agent)
        agent->speed = runSpeed;
    SetAnimation(runSpeed);
}

void MTargetEnemeyAI::Dead() {
    MEnemyAI::CountSquadKill();
}

}  // namespace game
