#include "missions_npc/RescuePoint.h"

#include "flow/MGameController.h"
#include "missions_npc/LevelsManager.h"
#include "missions_npc/RescueGF.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace game {

RescuePoint::RescuePoint() {
    RegisterMethod("Rescued", &RescuePoint::Rescued);
}

RescueGF* RescuePoint::Level() const {
    if (level)
        return level.Get();
    return engine::Object::FindObjectOfType<RescueGF>();
}

void RescuePoint::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player"))
        return;
    if (Hostage)
        Hostage->SetBool("Stand", true);
    RescueGF* rescue = Level();
    if (!rescue || !rescue->isActiveAndEnabled() || !rescue->ClaimCompletion())
        return;
    Invoke("Rescued", 1.5f);
}

void RescuePoint::Rescued() {
    gameObject()->SetActive(false);
    // The level goes with its completion, as every other way of winning it does: its guards
    // would go on shooting past the mission-passed dialog.
    if (RescueGF* rescue = Level()) {
        rescue->Complete(false);
        return;
    }
    if (MGameController::Instance)
        MGameController::Instance->MissionComplete();
    if (LevelsManager::Instance)
        LevelsManager::Instance->LevelsCompleteCounter(9);
}

}  // namespace game
