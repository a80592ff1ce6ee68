#include "missions_npc/CarStollenDealer.h"

namespace game {

CarStollenDealer::CarStollenDealer() : Dealer(kMissionLabel, kProgressKey) {
    RegisterMethod("UpdateMissionProgress", &CarStollenDealer::UpdateMissionProgress);
}

void CarStollenDealer::Awake() {
    Instance = this;
}

void CarStollenDealer::UpdateMissionProgress() {
    // A target car entered again after its mission has ended is only a car.
    if (currentMission && currentMission->isActiveAndEnabled())
        currentMission->SpawnParkPoint();
}

}  // namespace game
