/*
 * Fills the car-stealing level with target cars, their indicators and optional guards, and later
 * swaps the indicators for one on the park point. The base class starts the spawning through
 * SpawnLevelObjects, while SpawnParkPoint is also registered by name.
 */
#include "missions_npc/A_CSMission.h"

#include "flow/MGameController.h"
#include "missions_npc/MEnemyAI.h"
#include "missions_npc/WaypointGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace game {

namespace {

// Null when the spawn point is missing, so callers check the result before using it.
engine::GameObject* SpawnAt(const engine::Prefab& prefab, const engine::Ref<engine::Transform>& point) {
    if (!point)
        return nullptr;
    return engine::Object::Instantiate(prefab, point->position(), point->rotation());
}

}  // namespace

A_CSMission::A_CSMission() : DealerMission(1, 30, true) {
    RegisterMethod("SpawnEnemies", &A_CSMission::SpawnEnemies);
    RegisterMethod("SpawnParkPoint", &A_CSMission::SpawnParkPoint);
}

void A_CSMission::SpawnEnemies() {
    // Cars and points are paired by index; the shorter list sets how many appear.
    for (std::size_t i = 0; i < cars.size() && i < spawnPoint.size(); ++i) {
        engine::GameObject* car = SpawnAt(cars[i], spawnPoint[i]);
        if (car && MGameController::Instance)
            MGameController::Instance->InitScreenIndicator(car->transform());
    }
    if (!doHaveGuards)
        return;
    for (std::size_t i = 0; i < guards.size() && i < spawnPoints.size(); ++i) {
        engine::GameObject* guard = SpawnAt(guards[i], spawnPoints[i]);
        // A guard without a route still spawns; he is just not given a path.
        if (!guard || i >= guardsPath.size() || !guardsPath[i])
            continue;
        if (auto* ai = guard->GetComponent<MEnemyAI>())
            ai->SetMe(guardsPath[i].Get());
    }
}

void A_CSMission::SpawnParkPoint() {
    MGameController* gc = MGameController::Instance.Get();
    // Clearing comes before the spawn, otherwise the park point's own new indicator would go too.
    if (gc)
        gc->DestroyIndicators();
    const auto at = static_cast<std::size_t>(carParkedCount);
    if (at >= parkingPrefab.size() || at >= parkingSpawnPoint.size())
        return;
    engine::GameObject* park = SpawnAt(parkingPrefab[at], parkingSpawnPoint[at]);
    if (park && gc)
        gc->InitScreenIndicator(park->transform());
}

}  // namespace game
