/*
 * Passes trigger entry and exit to RideParts::Entrance with the ride's start button; without a
 * railController both do nothing.
 */
#include "player_vehicles/TrainStarter.h"

#include "player_vehicles/RideParts.h"

namespace game {

void TrainStarter::OnTriggerEnter(engine::Collider* other) {
    if (railController)
        RideParts::Entrance(other, railController->StartButton, true);
}

void TrainStarter::OnTriggerExit(engine::Collider* other) {
    if (railController)
        RideParts::Entrance(other, railController->StartButton, false);
}

}  // namespace game
