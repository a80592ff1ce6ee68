/*
 * Writes its firePoint into the MGameController instance, if there is one.
 */
#include "player_vehicles/DroneSetup.h"

#include "flow/MGameController.h"

namespace game {

void DroneSetup::Start() {
    if (MGameController* gc = MGameController::Instance.Get())
        gc->firePoint = firePoint;
}

}  // namespace game
