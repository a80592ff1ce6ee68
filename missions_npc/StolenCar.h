#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Marks a target car of the car-stealing dealer mission. (The mission's progress comes with the
/// dealer missions; for now entering the car only reaches this hook.)
class StolenCar : public engine::MonoBehaviour {
public:
    /// The player got into this car while the car-stealing mission runs.
    void UpdateStolenCar() { ++updates; }
    int updates = 0;
};

}  // namespace game
