/*
 * Passes trigger entries and exits to RideParts::Entrance, which shows or hides the coaster's
 * start button for the player; without a controller nothing happens.
 */
#include "player_vehicles/RollerCoasterStarter.h"

#include "player_vehicles/RideParts.h"

namespace game {

void RollerCoasterStarter::OnTriggerEnter(engine::Collider* other) {
    if (rollerCoasterController)
        RideParts::Entrance(other, rollerCoasterController->StartButton, true);
}

void RollerCoasterStarter::OnTriggerExit(engine::Collider* other) {
    if (rollerCoasterController)
        RideParts::Entrance(other, rollerCoasterController->StartButton, false);
}

}  // namespace game
