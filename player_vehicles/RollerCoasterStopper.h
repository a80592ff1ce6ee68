#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "player_vehicles/RollerCoasterController.h"

namespace game {

/// The trigger at the end of the coaster's track: the cart tagged "RollerCoaster" coming in ends the ride.
class RollerCoasterStopper : public engine::MonoBehaviour {
public:
    engine::Ref<RollerCoasterController> rollerCoasterController;

    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
