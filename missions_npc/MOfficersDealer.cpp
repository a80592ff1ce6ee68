/*
 * Passes the label and progress key to the dealer base and publishes the instance on Awake.
 */
#include "missions_npc/MOfficersDealer.h"

namespace game {

MOfficersDealer::MOfficersDealer() : Dealer(kMissionLabel, kProgressKey) {}

void MOfficersDealer::Awake() {
    Instance = this;
}

}  // namespace game
