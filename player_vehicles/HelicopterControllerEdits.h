#pragma once

#include "platform/kits/HelicopterController.h"

namespace game {

/// The game's collision and damage handling of the helicopter controller:
/// - damage does nothing (no health loss from bullets or missiles);
/// - any collision with the "BuildingHouses" or "Road" layer marks it grounded, and any collision
///   at all with the fuel tank exactly empty blows it up.
class HelicopterControllerEdits {
public:
    static void Install(kits::HelicopterController& controller);
    static void OnCollision(kits::HelicopterController& controller, const engine::Collision& collision);
};

}  // namespace game
