#include "player_vehicles/RollerCoasterStopper.h"

#include "platform/physics/Collider.h"

namespace game {

void RollerCoasterStopper::OnTriggerEnter(engine::Collider* other) {
    // Only a running ride ends here: a cart standing in the stopper between rides ends nothing.
    if (other && other->CompareTag("RollerCoaster") && rollerCoasterController &&
        RollerCoasterController::IsRollerCoasterActive)
        rollerCoasterController->StopRollerCoaster(false);
}

}  // namespace game
