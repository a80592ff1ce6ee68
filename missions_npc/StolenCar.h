#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Marks a target car of the car-stealing dealer's mission. Entering it (the drive sources call
/// UpdateStolenCar while that mission is the current one) takes it off the radar and places the
/// park point; a failed or left mission takes the car away.
class StolenCar : public engine::MonoBehaviour {
public:
    StolenCar();

    void OnEnable() override;
    void OnDisable() override;

    /// The player got into this car.
    void UpdateStolenCar();
    void DestroyMe();
};

}  // namespace game
