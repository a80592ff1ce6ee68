#pragma once

#include <vector>

#include "missions_npc/DealerMission.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

class WaypointGroup;

/// The officers' dealer's level: enemies spawned on their routes; as a squad (`isSarvikSquad`)
/// they show on the radar and on screen and their deaths complete the mission at `sarvikToKill`.
class OKMission : public DealerMission {
public:
    OKMission();

    /// Templates carrying MEnemyAI or MTargetEnemeyAI, created at the spawn point of the same index.
    std::vector<engine::Prefab> enemies;
    std::vector<engine::Ref<engine::Transform>> spawnPoints;
    /// Empty, or one route per enemy (an entry may be empty: that one stands).
    std::vector<engine::Ref<WaypointGroup>> wayPoints;
    bool isSarvikSquad = false;
    int sarvikToKill = 3;

    void SpawnEnemies();

protected:
    void SpawnLevelObjects() override { SpawnEnemies(); }
};

}  // namespace game
