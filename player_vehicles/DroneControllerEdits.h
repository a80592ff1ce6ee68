#pragma once

#include "platform/kits/QD_DroneController.h"

namespace game {

class JetPackDriveSource;

/// The game's changes to the drone-flight controller, hooked into one flyer by its drive source:
/// - woken: the controller knows its source and whether it is a jetpack;
/// - started: the second child is the drone body, the climb slider is MGameController::sliderDrone,
///   the flight sound is on the first child, the start pose is the current one;
/// - enabled: gravity exactly while the motor is off, the body dynamic, the flying controls shown
///   and the on-foot controls hidden, a jetpack's flames shown, the body collider and icon off;
/// - disabled: gravity on, body collider and icon back, flames hidden; the HUD goes back to the
///   on-foot controls only for the flyer the player is aboard (a flyer waking up, or switched off
///   while the player drives something else, leaves the HUD alone);
/// - each frame, a jetpack measures the ground below (5 m ray), tilts its flame emitters with the
///   input, and below 1.5 m logs "GG" and stops a dive (lift 0) so it does not sink into the ground.
class DroneControllerEdits {
public:
    static constexpr float kGroundRay = 5.0f;
    static constexpr float kLowestLift = 1.5f;

    static void Install(kits::QD_DroneController& drone, JetPackDriveSource& source);
    static void OnStart(kits::QD_DroneController& drone);
    static void OnEnabled(kits::QD_DroneController& drone);
    static void OnDisabled(kits::QD_DroneController& drone);
    static void OnFrame(kits::QD_DroneController& drone);
};

}  // namespace game
