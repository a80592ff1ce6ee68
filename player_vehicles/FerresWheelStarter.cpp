/*
 * Passes trigger enter and exit to RideParts::Entrance with the controller's start button, asking
 * to show or hide it; without a controller, nothing happens.
 */
#include "player_vehicles/FerresWheelStarter.h"

#include "player_vehicles/RideParts.h"

namespace game {

void FerresWheelStarter::OnTriggerEnter(engine::Collider* other) {
    if (ferresWheelController)
        RideParts::Entrance(other, ferresWheelController->StartButton, true);
}

void FerresWheelStarter::OnTriggerExit(engine::Collider* other) {
    if (ferresWheelController)
        RideParts::Entrance(other, ferresWheelController->StartButton, false);
}

}  // namespace game
