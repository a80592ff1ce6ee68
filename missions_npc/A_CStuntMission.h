#pragma once

#include <vector>

#include "missions_npc/DealerMission.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

/// The stunt dealer's level: capture points (StuntPoint) to touch in a vehicle; the mission
/// passes at `totalPointsToCapture`.
class A_CStuntMission : public DealerMission {
public:
    A_CStuntMission();

    /// One template per spawn point.
    std::vector<engine::Prefab> capturePointPrefab;
    std::vector<engine::Ref<engine::Transform>> capturePointSpawnPoint;
    int totalPointsToCapture = 3;

    void SpawnCapturePoints();

protected:
    void SpawnLevelObjects() override { SpawnCapturePoints(); }
    void StartCountdown() override;
};

}  // namespace game
