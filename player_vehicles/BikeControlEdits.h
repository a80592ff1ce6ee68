#pragma once

#include "platform/kits/BikeControl.h"
#include "platform/physics/Collision.h"

namespace game {

class WLNDriveSource;

/// The game's edits to the motorbike kit's controller, hooked into one bike by its drive source:
/// - enabling the controller makes the rider model once (the template "<playerName>DriverN", placed
///   at the source's seat, parented to the bike, given the bike's IK points) and shows it with the
///   shift particles and engine sounds; then the boost button follows `hasNitro` and the bike takes
///   input. A missing template is logged once and the bike rides without a rider model.
/// - disabling hides the boost button, the shift particles and the engine sounds, drops control
///   and lowers the back wheel and the front wheel mount to local height 0.
/// - a collision that begins while the player rides the bike applies the car's hit table (a
///   parked or traffic bike hurts nobody).
class BikeControlEdits {
public:
    static constexpr const char* kRiderSuffix = "DriverN";

    static void Install(kits::BikeControl& bike, WLNDriveSource& source);
    static void OnEnabled(kits::BikeControl& bike);
    static void OnDisabled(kits::BikeControl& bike);
    static void OnHit(kits::BikeControl& bike, const engine::Collision& collision);
};

}  // namespace game
