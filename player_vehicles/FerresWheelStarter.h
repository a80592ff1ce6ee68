#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "player_vehicles/FerresWheelController.h"

namespace game {

/// The ride's entrance: its trigger shows the ride's start button to the player standing there.
class FerresWheelStarter : public engine::MonoBehaviour {
public:
    engine::Ref<FerresWheelController> ferresWheelController;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
