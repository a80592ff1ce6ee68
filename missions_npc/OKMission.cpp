/*
 * Creates the mission's enemies in one pass that pairs three lists by index: template, spawn point
 * and route. The pass runs through the SpawnLevelObjects override or by its registered name. For a
 * squad it also sets the marker, the kill target and the screen indicator.
 */
#include "missions_npc/OKMission.h"

#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "flow/MapMarker.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/MTargetEnemeyAI.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace game {

OKMission::OKMission() : DealerMission(3, 30, false) {
    RegisterMethod("SpawnEnemies", &OKMission::SpawnEnemies);
}

void OKMission::SpawnEnemies() {
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // A short or gapped list skips just that enemy: with three templates and two points, index
        // 2 is not created.
        if (i >= spawnPoints.size() || !spawnPoints[i])
            continue;
        engine::GameObject* enemy =
            engine::Object::Instantiate(enemies[i], spawnPoints[i]->position(), spawnPoints[i]->rotation());
        if (!enemy)
            continue;
        if (isSarvikSquad) {
            if (auto* marker = enemy->GetComponent<MapMarker>()) {
                marker->isActive = true;
                marker->show();
            }
            // Each squad member writes the same values again, so they are set only if at least one
            // enemy was created.
            MGameManager& manager = MGameManager::Instance();
            manager.MissionType = "MOfficersDealer";
            manager.TotalSarvikToKill = sarvikToKill;
            if (MGameController::Instance)
                MGameController::Instance->InitScreenIndicator(enemy->transform());
        }
        if (wayPoints.empty() || i >= wayPoints.size() || !wayPoints[i])
            continue;
        // The second component is looked up only when the first is missing, so one script at most
        // receives the route.
        if (auto* ai = enemy->GetComponent<MEnemyAI>())
            ai->SetMe(wayPoints[i].Get());
        else if (auto* target = enemy->GetComponent<MTargetEnemeyAI>())
            target->SetMe(wayPoints[i].Get());
    }
}

}  // namespace game
