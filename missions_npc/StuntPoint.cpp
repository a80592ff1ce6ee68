#include "missions_npc/StuntPoint.h"

#include "flow/AudioManager.h"
#include "flow/DeadDialog.h"
#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "missions_npc/CarStuntsDealer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace game {

StuntPoint::StuntPoint() {
    RegisterMethod("DestroyMe", &StuntPoint::DestroyMe);
}

void StuntPoint::OnEnable() {
    auto destroy = [this] { DestroyMe(); };
    MOutOfTimeDialog::OnMissionFailed.Subscribe(this, destroy);
    // Left behind by a death or a restart, the old points would count toward the next run.
    DeadDialog::OnMissionFailed.Subscribe(this, destroy);
    MPauseDialog::OnMissionRestart.Subscribe(this, destroy);
}

void StuntPoint::OnDisable() {
    MOutOfTimeDialog::OnMissionFailed.Unsubscribe(this);
    DeadDialog::OnMissionFailed.Unsubscribe(this);
    MPauseDialog::OnMissionRestart.Unsubscribe(this);
}

void StuntPoint::OnTriggerEnter(engine::Collider* other) {
    MGameController* gc = MGameController::Instance.Get();
    // Two of the vehicle's colliders may enter in one step; the point goes at the end of the frame.
    if (taken_ || !gc || !other || !other->CompareTag("Player"))
        return;
    if (!gc->isPlayerInCar && !gc->isPlayerOnBike && !gc->isPlayerFlying)
        return;
    // Only while the stunt mission runs: with none, the target reads 0 and any point would pass one.
    CarStuntsDealer* dealer = CarStuntsDealer::Instance.Get();
    if (!dealer || !dealer->currentMission || !dealer->currentMission->isActiveAndEnabled())
        return;
    if (AudioManager::Instance)
        AudioManager::Instance->PlayObjectCollectedAudio();
    taken_ = true;
    MGameManager& manager = MGameManager::Instance();
    ++manager.stuntCapturePointCount;
    if (manager.stuntCapturePointCount >= manager.totalPointsToCapture)
        gc->MissionComplete();
    DestroyMe();
}

void StuntPoint::DestroyMe() {
    engine::Object::Destroy(gameObject());
}

}  // namespace game
