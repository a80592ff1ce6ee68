/*
 * Forwards the component's enable and disable callbacks to scene events.
 */
#include "player_vehicles/EnableHandler.h"

namespace game {

void EnableHandler::OnEnable() {
    onEnable.Invoke();
}

void EnableHandler::OnDisable() {
    onDisable.Invoke();
}

}  // namespace game
