#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// On the truck of story level 1: parked at the point tagged "ParkingPoint", it completes the
/// level 1.5 s later and stays in the world. One completion per activation of the level.
class TruckPlayer : public engine::MonoBehaviour {
public:
    TruckPlayer();

    void OnTriggerEnter(engine::Collider* other) override;
    void Park();
};

}  // namespace game
