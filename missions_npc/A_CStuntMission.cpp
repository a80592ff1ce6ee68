/*
 * Sets up the stunt level by spawning its capture points and handing the number needed to the
 * shared game manager.
 */
#include "missions_npc/A_CStuntMission.h"

#include "flow/MGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace game {

A_CStuntMission::A_CStuntMission() : DealerMission(1, 30, true) {
    RegisterMethod("SpawnCapturePoints", &A_CStuntMission::SpawnCapturePoints);
}

void A_CStuntMission::StartCountdown() {
    DealerMission::StartCountdown();
    // The manager outlives no assumption of this level's target, so the level's own total is
    // written at each countdown.
    MGameManager::Instance().totalPointsToCapture = totalPointsToCapture;
}

void A_CStuntMission::SpawnCapturePoints() {
    // Templates and points pair by index, up to the shorter list.
    for (std::size_t i = 0; i < capturePointSpawnPoint.size() && i < capturePointPrefab.size(); ++i) {
        const engine::Ref<engine::Transform>& point = capturePointSpawnPoint[i];
        if (point)
            engine::Object::Instantiate(capturePointPrefab[i], point->position(), point->rotation());
    }
}

}  // namespace game
