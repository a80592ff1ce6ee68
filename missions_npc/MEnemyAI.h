#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Animator.h"
#include "platform/nav/NavMeshAgent.h"

namespace game {

class WaypointGroup;

/// A mission enemy: patrols its route, stops to watch at waypoints if so set, turns on the player
/// when its sight sees him, shoots in magazines, chases when the sight breaks and walks back to
/// its route 10 s later. Destroyed when the mission fails or restarts, unless it belongs to a
/// story level (`storyEnemy`).
class MEnemyAI : public engine::MonoBehaviour {
public:
    MEnemyAI();

    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<kits::Animator> anim;
    engine::Ref<engine::AudioSource> audioSource;
    engine::AudioClip shootClip;
    engine::AudioClip reloadClip;
    engine::Ref<engine::GameObject> muzzleFlash;
    engine::Ref<engine::Transform> shootPoint;
    engine::Ref<engine::Transform> target;

    engine::Ref<WaypointGroup> waypointGroup;
    engine::Ref<engine::Transform> curWayPoint;
    int waypointNumber = 0;
    bool countBackwards = false;
    bool closePath = false;

    bool stopAndWatchOnWaypoint = false;
    bool stopAndWatchOnWaypointRandomly = false;
    bool isStandingWatching = false;

    float patrolDelay = 2.5f;
    float walkSpeed = 1.0f;
    float runSpeed = 2.0f;
    float speedAmt = 1.0f;

    bool isAttacking = false;
    float shootDelay = 1.0f;
    float tempDelay = 0.0f;
    float spreadFactor = 100.0f;
    int magazineSize = 30;
    int bulletCount = 0;
    float damage = 3.0f;
    float reloadTime = 1.0f;
    bool isReloading = false;
    engine::Vector3 direction{};
    /// A story level's man: a story level stays active through a failed or left mission and can
    /// still be won, so its men stay too (a dealer's go with their mission).
    bool storyEnemy = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Takes the route and starts patrolling it from its first waypoint.
    void SetMe(WaypointGroup* group);
    /// Turns on the player: stops, faces him and starts shooting 1 s later.
    void Attack();
    void AttackDelay();
    /// Runs to where the target is now, then back to the route after 10 s.
    void ChaseEnemey();
    /// Counts a squad kill.
    void Dead();
    /// One kill of a squad mission ("MOfficersDealer"): completes it at the total; other deaths are not
    /// counted.
    static void CountSquadKill();
    void OnDisableMe();

    /// Shots fired so far (for the HUD and tests).
    [[nodiscard]] int shotsFired() const { return shotsFired_; }

private:
    engine::Routine Patrol();
    engine::Routine Watch();
    engine::Routine Reload();
    engine::Routine BackToPatrol();
    void StartPatrol();
    void NextWaypoint();
    void SetAnimation(float speed);
    void Shoot();
    void Face(const engine::Vector3& point);

    int shotsFired_ = 0;
};

}  // namespace game
