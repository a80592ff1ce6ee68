/*
 * Polls a sight ray from a coroutine and switches the linked MEnemyAI between attack and chase.
 * The enemy's isAttacking flag decides which call is allowed, and a missing enemy, controller or
 * player skips the look.
 */
#include "missions_npc/MEnemyFOV.h"

#include <cmath>

#include "flow/MGameController.h"
#include "missions_npc/MEnemyAI.h"
#include "platform/engine/Debug.h"
#include "platform/physics/Physics.h"

namespace game {

namespace {
constexpr float kSightRange = 100.0f;
constexpr float kLookEvery = 0.25f;
}  // namespace

float MEnemyFOV::SightAngle(const engine::Vector3& forward, const engine::Vector3& toPoint) {
    return engine::Vector3::Angle(toPoint, forward);
}

bool MEnemyFOV::InBand(float angle) {
    // Straight ahead is 0 degrees, 90 away from the band's middle, so it fails; 75 is 15 away and
    // passes.
    return std::fabs(90.0f - angle) < 30.0f;
}

void MEnemyFOV::OnEnable() {
    StartCoroutine(Watch());
}

engine::Routine MEnemyFOV::Watch() {
    for (;;) {
        co_await engine::WaitForSeconds(kLookEvery);
        Look();
    }
}

void MEnemyFOV::Look() {
    if (!enemyAI || !MGameController::Instance || !MGameController::Instance->player)
        return;
    const engine::Vector3 eye = transform()->position();
    const engine::Vector3 d = MGameController::Instance->player->position() + engine::Vector3::up() - eye;
    const float a = SightAngle(transform()->forward(), d);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(eye, d, hit, kSightRange, ignoreMask) || !hit.transform)
        return;
    if (hit.transform->CompareTag("Player") || hit.transform->CompareTag("CarPlayer")) {
        // The band matters only for starting; an attack under way continues at other angles while
        // the ray hits the player.
        if (InBand(a) && !enemyAI->isAttacking)
            enemyAI->Attack();
    } else if (enemyAI->isAttacking) {
        engine::Debug::Log("Chase");
        enemyAI->ChaseEnemey();
    }
}

}  // namespace game
