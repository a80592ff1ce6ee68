/*
 * Looks for the player once a second by angle and raycast, and on the first sighting calls OnHit
 * on the target's AI and ends the routine.
 */
#include "missions_npc/TargetFOV.h"

#include "flow/MGameController.h"
#include "missions_npc/MEnemyFOV.h"
#include "missions_npc/MTargetEnemeyAI.h"
#include "platform/physics/Physics.h"

namespace game {

void TargetFOV::OnEnable() {
    StartCoroutine(Watch());
}

engine::Routine TargetFOV::Watch() {
    do {
        // Waiting comes first, so the first look falls one second after enabling.
        co_await engine::WaitForSeconds(1.0f);
    } while (!Look());
}

bool TargetFOV::Look() {
    if (!enemyAI || !MGameController::Instance || !MGameController::Instance->player)
        return false;
    const engine::Vector3 eye = transform()->position();
    const engine::Vector3 d = MGameController::Instance->player->position() + engine::Vector3::up() - eye;
    const float a = MEnemyFOV::SightAngle(transform()->forward(), d);
    engine::RaycastHit hit;
    // The nearest hit within 100 units must be the player, so anything in between hides him.
    if (!engine::Physics::Raycast(eye, d, hit, 100.0f, ignoreMask) || !hit.transform)
        return false;
    if (!hit.transform->CompareTag("Player") || !MEnemyFOV::InBand(a))
        return false;
    enemyAI->OnHit();
    return true;
}

}  // namespace game
