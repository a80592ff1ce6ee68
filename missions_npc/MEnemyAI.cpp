/*
 * Drives an enemy through patrol, attack and chase with coroutines, one delayed call and the
 * isAttacking flag. SetMe supplies a route and starts the patrol loop; Attack stops the routines
 * and, a second later, AttackDelay lets Update start firing. ChaseEnemey ends the attack and
 * starts BackToPatrol, which restarts the route at its first waypoint unless another Attack stops
 * it first. Patrol and Watch share curWayPoint and isStandingWatching, while Shoot and Reload
 * share bulletCount and isReloading.
 */
#include "missions_npc/MEnemyAI.h"

#include "flow/DeadDialog.h"
#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/kits/Health.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

namespace {
constexpr float kArriveDistance = 2.5f;
constexpr float kShotRange = 100.0f;
constexpr float kWatchSeconds = 5.0f;
constexpr float kChaseSeconds = 10.0f;
}  // namespace

MEnemyAI::MEnemyAI() {
    RegisterMethod("AttackDelay", &MEnemyAI::AttackDelay);
}

void MEnemyAI::OnEnable() {
    bulletCount = magazineSize;
    if (!target && MGameController::Instance)
        target = MGameController::Instance->player;
    // Story enemies leave before the subscriptions, so storyEnemy has to be set before the
    // component is enabled.
    if (storyEnemy)
        return;
    auto destroy = [this] { OnDisableMe(); };
    MOutOfTimeDialog::OnMissionFailed.Subscribe(this, destroy);
    DeadDialog::OnMissionFailed.Subscribe(this, destroy);
    MPauseDialog::OnMissionRestart.Subscribe(this, destroy);
}

void MEnemyAI::OnDisable() {
    MOutOfTimeDialog::OnMissionFailed.Unsubscribe(this);
    DeadDialog::OnMissionFailed.Unsubscribe(this);
    MPauseDialog::OnMissionRestart.Unsubscribe(this);
}

void MEnemyAI::OnDisableMe() {
    engine::Object::Destroy(gameObject());
}

void MEnemyAI::SetMe(WaypointGroup* group) {
    waypointGroup = group;
    curWayPoint = group ? group->First() : nullptr;
    StartPatrol();
}

// Without a waypoint no routine starts, so an enemy given no route doesn't patrol.
void MEnemyAI::StartPatrol() {
    if (curWayPoint)
        StartCoroutine(Patrol());
}

engine::Routine MEnemyAI::Patrol() {
    while (!isAttacking) {
        if (curWayPoint && waypointGroup &&
            engine::Vector3::Distance(transform()->position(), curWayPoint->position()) < kArriveDistance) {
            // Takes the index from the current point so that NextWaypoint steps on from there; a
            // negative result becomes 0.
            waypointNumber = std::max(0, waypointGroup->IndexOf(curWayPoint.Get()));
            if (!stopAndWatchOnWaypoint) {
                NextWaypoint();
            } else if (!isStandingWatching) {
                if (stopAndWatchOnWaypointRandomly) {
                    engine::Debug::Log("WW");
                    // The upper bound is exclusive, so one draw in three (0, 1 or 2) makes the
                    // enemy watch and the others send it on.
                    if (engine::Random::Range(0, 3) == 1) {
                        engine::Debug::Log("Stoped And Watching");
                        StartCoroutine(Watch());
                    } else {
                        NextWaypoint();
                    }
                } else {
                    StartCoroutine(Watch());
                }
            }
        }
        // During a watch the loop keeps polling but gives no movement orders, which would undo the
        // stop made by Watch.
        if (!isStandingWatching && curWayPoint && agent) {
            agent->SetDestination(curWayPoint->position());
            agent->SetIsStopped(false);
            agent->speed = speedAmt;
            SetAnimation(speedAmt);
            SetAnimation(walkSpeed);
        }
        co_await engine::WaitForSeconds(patrolDelay);
    }
}

void MEnemyAI::NextWaypoint() {
    if (waypointGroup)
        if (auto* next = waypointGroup->Next(waypointNumber, closePath, countBackwards))
            curWayPoint = next;
}

engine::Routine MEnemyAI::Watch() {
    if (agent) {
        agent->SetIsStopped(true);
        agent->speed = 0.0f;
    }
    SetAnimation(0.0f);
    isStandingWatching = true;
    co_await engine::WaitForSeconds(kWatchSeconds);
    // Moves on to the next point as the watch ends; otherwise the patrol would still find the
    // enemy close to the old one and could watch again.
    NextWaypoint();
    isStandingWatching = false;
}

void MEnemyAI::SetAnimation(float speed) {
    if (!anim)
        return;
    // With walkSpeed 1, a speed of 0 gives state 0, 1 gives 1, and 2 gives 2 if the agent has a
    // path, otherwise 1.
    const bool running = speed > walkSpeed && agent && agent->hasPath();
    anim->SetInteger("AnimState", running ? 2 : (speed > 0.0f ? 1 : 0));
}

void MEnemyAI::Attack() {
    if (anim)
        anim->SetBool("Attack", true);
    // Ends patrol, watch, reload and a pending return to the route together; a surviving
    // BackToPatrol would clear isAttacking in the middle of the new attack.
    StopAllCoroutines();
    // Stopping the routines mid-watch or mid-reload must not leave the enemy frozen or unable to fire.
    isStandingWatching = false;
    if (isReloading) {
        isReloading = false;
        bulletCount = magazineSize;
    }
    Invoke("AttackDelay", 1.0f);
    if (agent) {
        agent->SetIsStopped(true);
        agent->speed = 0.0f;
    }
    if (MGameController::Instance && MGameController::Instance->player)
        Face(MGameController::Instance->player->position());
}

void MEnemyAI::AttackDelay() {
    isAttacking = true;
}

void MEnemyAI::Face(const engine::Vector3& point) {
    engine::Vector3 level = point;
    level.y = transform()->position().y;  // turn about the vertical only, never lean
    // A point straight above or below leaves no horizontal direction to look in, so the heading
    // stays as it is.
    if (engine::Vector3::Distance(level, transform()->position()) > 1e-4f)
        transform()->LookAt(level);
}

void MEnemyAI::Update() {
    if (!isAttacking)
        return;
    if (target)
        Face(target->position());
    if (isReloading)
        return;
    // Time counts only while attacking and not reloading. With shootDelay 1 and the timer at 0,
    // the first shot comes just over 1 s after AttackDelay, about 2 s after Attack.
    tempDelay += engine::Time::deltaTime();
    if (tempDelay > shootDelay) {
        tempDelay = 0.0f;
        Shoot();
    }
}

void MEnemyAI::Shoot() {
    if (muzzleFlash)
        muzzleFlash->SetActive(true);
    if (anim) {
        anim->SetInteger("AnimState", 3);
        anim->SetBool("Attack", true);
    }
    if (audioSource && shootClip)
        audioSource->PlayOneShot(shootClip);
    engine::Transform* from = shootPoint ? shootPoint.Get() : transform();
    direction = from->forward() + engine::Vector3(engine::Random::Range(-spreadFactor, spreadFactor),
                                                  engine::Random::Range(-spreadFactor, spreadFactor),
                                                  engine::Random::Range(-spreadFactor, spreadFactor));
    ++shotsFired_;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(from->position(), direction, hit, kShotRange) && hit.collider &&
        hit.collider->CompareTag("Player"))
        if (auto* health = hit.collider->GetComponentInParent<kits::Health>())
            health->Damage(damage, gameObject());
    // With a magazine of 30, the 30th shot brings the count to 0 and starts the reload, which
    // holds Update's fire until it ends.
    if (--bulletCount <= 0) {
        if (muzzleFlash)
            muzzleFlash->SetActive(false);
        if (audioSource && reloadClip)
            audioSource->PlayOneShot(reloadClip);
        StartCoroutine(Reload());
    }
}

engine::Routine MEnemyAI::Reload() {
    isReloading = true;
    co_await engine::WaitForSeconds(reloadTime);
    isReloading = false;
    bulletCount = magazineSize;
}

void MEnemyAI::ChaseEnemey() {
    // Drops a start of fire still pending from Attack, which would set isAttacking again during
    // the chase.
    CancelInvoke("AttackDelay");
    isAttacking = false;
    if (anim)
        anim->SetBool("Attack", false);
    if (muzzleFlash)
        muzzleFlash->SetActive(false);
    if (agent) {
        agent->SetIsStopped(false);
        agent->speed = runSpeed;
    }
    SetAnimation(runSpeed);
    if (agent && target)
        agent->SetDestination(target->position());
    StartCoroutine(BackToPatrol());
}

engine::Routine MEnemyAI::BackToPatrol() {
    co_await engine::WaitForSeconds(kChaseSeconds);
    CancelInvoke("AttackDelay");
    isAttacking = false;
    if (anim)
        anim->SetBool("Attack", false);
    if (muzzleFlash)
        muzzleFlash->SetActive(false);
    // An enemy handed no route (or an emptied one) stays where the chase left it.
    curWayPoint = waypointGroup ? waypointGroup->First() : nullptr;
    if (agent)
        agent->speed = walkSpeed;
    SetAnimation(walkSpeed);
    StartPatrol();
}

void MEnemyAI::Dead() {
    CountSquadKill();
}

// The tally lives in MGameManager, so deaths of different enemies add up: counting from 0 to a
// total of 5, the first four only count and the fifth completes the mission.
void MEnemyAI::CountSquadKill() {
    auto& manager = MGameManager::Instance();
    if (manager.MissionType != "MOfficersDealer")
        return;
    ++manager.SarvikKilledCount;
    if (manager.SarvikKilledCount >= manager.TotalSarvikToKill && MGameController::Instance)
        MGameController::Instance->MissionComplete();
}

}  // namespace game
