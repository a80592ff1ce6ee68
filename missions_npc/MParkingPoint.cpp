#include "missions_npc/MParkingPoint.h"

#include "flow/MGameController.h"
#include "missions_npc/CarStollenDealer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/physics/Collider.h"

namespace game {

void MParkingPoint::OnTriggerEnter(engine::Collider* other) {
    MGameController* gc = MGameController::Instance.Get();
    if (reached_ || !gc || !other || !gc->isPlayerInCar ||
        gc->currentActiveMisson != CarStollenDealer::kMissionLabel || !other->CompareTag("Player"))
        return;
    // A point left from a failed run stays in the street; it completes only a mission that runs.
    CarStollenDealer* dealer = CarStollenDealer::Instance.Get();
    if (!dealer || !dealer->currentMission || !dealer->currentMission->isActiveAndEnabled())
        return;
    reached_ = true;  // once, though more of the car's colliders may enter this step
    gc->MissionComplete();
    engine::Object::Destroy(gameObject());
}

}  // namespace game
