/*
 * Turns the truck's arrival at the parking trigger into the end of the level: the trigger handler
 * claims the completion, and Park runs 1.5 seconds later.
 */
#include "missions_npc/TruckPlayer.h"

#include "flow/MGameController.h"
#include "missions_npc/StealTruck.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"

namespace game {

TruckPlayer::TruckPlayer() {
    // Invoke looks Park up by this string, so both spellings must match.
    RegisterMethod("Park", &TruckPlayer::Park);
}

void TruckPlayer::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("ParkingPoint"))
        return;
    StealTruck* level = StealTruck::Instance.Get();
    // Parked outside the level, or again after it completed: nothing more to pay.
    if (!level || !level->isActiveAndEnabled() || !level->ClaimCompletion())
        return;
    Invoke("Park", 1.5f);
}

void TruckPlayer::Park() {
    // Detached before CloseLevel runs, so closing the level works on objects that no longer
    // include the truck.
    transform()->SetParent(nullptr, true);
    if (MGameController::Instance)
        MGameController::Instance->MissionComplete();
    if (StealTruck::Instance)
        StealTruck::Instance->CloseLevel();
}

}  // namespace game
