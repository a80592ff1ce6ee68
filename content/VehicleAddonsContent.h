#pragma once

#include "platform/engine/Fwd.h"

namespace game {
class MGameController;
}

namespace content {

struct VehicleAddonsTemplates {
    static constexpr const char* kRamp = "JumpRamp";
};

/// Registers the jump ramp's template.
void RegisterVehicleAddonsContent();

/// The vehicle add-ons of the open world: on the car screen the fuel gauge with its out-of-fuel
/// panel (`FuelCoinsBtn`, `FuelVideoBtn`) and the ramp button `RampBtn`; the garage east of the
/// ring road at (100, 10) with its question (`GarageYesBtn`, `GarageNoBtn`) and its repair
/// cut-scene; and a hover craft floating north of the garage at (105, 30).
void BuildOpenWorldVehicleAddons(game::MGameController& gc, engine::GameObject* world);

}  // namespace content
