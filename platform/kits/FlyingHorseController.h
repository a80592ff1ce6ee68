#pragma once

#include <functional>

#include "platform/kits/QD_DroneController.h"

namespace kits {

/// The flying horse's flight controller: the drone-flight controller's level flight (climb slider,
/// forward stick; see QD_DroneController) except that the stick's sideways axis turns the horse,
/// `turnSpeed` degrees a second at full stick, instead of strafing. Each physics step it looks
/// straight down for ground (any solid collider but its own within `groundClearance` metres of its
/// feet) and calls `onTakeOff` when it leaves the ground and `onLanded` when it comes down on it.
/// Switched off (its rider gone) it stops going anywhere and comes down where it is. Main thread only.
class FlyingHorseController : public QD_DroneController {
public:
    FlyingHorseController() = default;
    /// A copy (Instantiate) takes the settings, not the hooks.
    FlyingHorseController(const FlyingHorseController& other);

    float turnSpeed = 90.0f;
    float groundClearance = 0.3f;

    std::function<void()> onTakeOff;
    std::function<void()> onLanded;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    /// Standing on the ground, as the last physics step found it.
    [[nodiscard]] bool grounded() const { return grounded_; }
    /// The sideways stick as it turns the horse (-1 left .. 1 right).
    [[nodiscard]] float turnInput() const { return turnInput_; }

private:
    /// Distance from the horse's feet down to the nearest solid collider not its own.
    [[nodiscard]] float GroundBelow() const;

    bool grounded_ = true;
    float turnInput_ = 0.0f;
};

}  // namespace kits
