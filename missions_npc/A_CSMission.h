#pragma once

#include <vector>

#include "missions_npc/DealerMission.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

class WaypointGroup;

/// The car-stealing dealer's level: target cars (carrying StolenCar) with an indicator each and,
/// if set, guards on their routes; entering a target car places the park point to drive it into.
/// After the second statement the statements come every 3.5 s.
class A_CSMission : public DealerMission {
public:
    A_CSMission();

    std::vector<engine::Prefab> cars;
    std::vector<engine::Ref<engine::Transform>> spawnPoint;
    bool doHaveGuards = false;
    /// Templates carrying MEnemyAI, one route each in `guardsPath`.
    std::vector<engine::Prefab> guards;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    std::vector<engine::Ref<WaypointGroup>> guardsPath;
    std::vector<engine::Prefab> parkingPrefab;
    std::vector<engine::Ref<engine::Transform>> parkingSpawnPoint;

    void SpawnEnemies();
    /// Clears every screen indicator and places the first park point with an indicator on it.
    void SpawnParkPoint();

    static constexpr float kLaterStatementWait = 3.5f;

protected:
    void SpawnLevelObjects() override { SpawnEnemies(); }
    void OnStatementShown() override { delay = kLaterStatementWait; }

private:
    int carParkedCount = 0;
};

}  // namespace game
