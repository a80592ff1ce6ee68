/*
 * Sets the stunt dealer up with its own label and key; a progress update does nothing here.
 */
#include "missions_npc/CarStuntsDealer.h"

namespace game {

CarStuntsDealer::CarStuntsDealer() : Dealer(kMissionLabel, kProgressKey) {
    RegisterMethod("UpdateMissionProgress", &CarStuntsDealer::UpdateMissionProgress);
}

void CarStuntsDealer::Awake() {
    Instance = this;
}

void CarStuntsDealer::UpdateMissionProgress() {}

}  // namespace game
