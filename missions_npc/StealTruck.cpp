/*
 * Covers the two ways the truck level ends: CloseLevel for the parked truck and MarkLevelComplete
 * for the base class's completion. Both detach the truck before the level is put away.
 */
#include "missions_npc/StealTruck.h"

#include "missions_npc/LevelsManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

StealTruck::StealTruck() : StoryLevel(1, 6, 1.5f, false) {
    RegisterMethod("SwitchTarget", &StealTruck::SwitchTarget);
    RegisterMethod("CloseLevel", &StealTruck::CloseLevel);
    RegisterMethod("HideTruckMessage", &StealTruck::HideTruckMessage);
}

void StealTruck::SwitchTarget() {
    if (TruckMessage) {
        TruckMessage->SetActive(true);
        Invoke("HideTruckMessage", 2.0f);
    }
    if (ParkingPoint)
        PointAt(ParkingPoint->transform());
}

void StealTruck::HideTruckMessage() {
    if (TruckMessage)
        TruckMessage->SetActive(false);
}

void StealTruck::ReleaseTruck() {
    // A truck that is already detached, or held by something outside this level, is left alone.
    if (Truck && Truck->IsChildOf(transform()))
        Truck->SetParent(nullptr, true);
}

void StealTruck::CloseLevel() {
    if (LevelsManager::Instance)
        LevelsManager::Instance->LevelsCompleteCounter(nextLevel());
    ReleaseTruck();
    HideSelf();
}

void StealTruck::MarkLevelComplete() {
    // This must come before the base call, while the truck can still be taken out of the level.
    ReleaseTruck();
    StoryLevel::MarkLevelComplete();
}

}  // namespace game
