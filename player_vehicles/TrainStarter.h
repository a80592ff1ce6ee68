#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "player_vehicles/RailController.h"

namespace game {

/// The ride's entrance: its trigger shows the ride's start button to the player standing there.
class TrainStarter : public engine::MonoBehaviour {
public:
    engine::Ref<RailController> railController;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};

}  // namespace game
