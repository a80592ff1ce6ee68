#pragma once

#include "platform/kits/WLNRealisticMotorcycleController.h"

namespace game {

/// The game's edits to the motorcycle-physics kit's controller: enabling it enables the player's
/// BikeHandleIK with the controller's handlebar; disabling sets its speed to 0, stops its body
/// (zero velocity, asleep, kinematic) and disables the player's BikeHandleIK.
class WLNMotorcycleEdits {
public:
    static void Install(kits::WLNRealisticMotorcycleController& controller);
    static void OnEnabled(kits::WLNRealisticMotorcycleController& controller);
    static void OnDisabled(kits::WLNRealisticMotorcycleController& controller);
};

}  // namespace game
