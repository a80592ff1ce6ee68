/*
 * Runs the coaster ride by playing the cart animations and swapping cameras and controls.
 * StartRollerCoaster and StopRollerCoaster mirror each other, and IsRollerCoasterActive tells
 * RollerCoasterStopper whether a cart in its trigger ends a ride. Start hides the ride's objects,
 * and the quiet stop 1 s later also halts carts that were already animating.
 */
#include "player_vehicles/RollerCoasterController.h"

#include "player_vehicles/RideParts.h"
#include "services/GpRewardHandler.h"

namespace game {

RollerCoasterController::RollerCoasterController() {
    RegisterMethod("WatchRV_for_Ride", &RollerCoasterController::WatchRV_for_Ride);
    RegisterMethod("StartRollerCoaster", &RollerCoasterController::StartRollerCoaster);
    RegisterMethod("StopOnSceneStart", &RollerCoasterController::StopOnSceneStart);
    RegisterMethod("ShowPlayerControls", &RollerCoasterController::ShowPlayerControls);
}

void RollerCoasterController::Start() {
    IsRollerCoasterActive = false;
    RideParts::ShowRideCamera(CoasterCamera, false);
    engine::SetActiveIfAny(StartButton, false);
    engine::SetActiveIfAny(CoasterPlayer, false);
    Invoke("StopOnSceneStart", 1.0f);
}

// Gives the delayed call its argument, which Invoke by name cannot pass.
void RollerCoasterController::StopOnSceneStart() {
    StopRollerCoaster(true);
}

void RollerCoasterController::WatchRV_for_Ride() {
    engine::Ref<RollerCoasterController> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        // Tested when the reward comes, as the controller may have been destroyed during the
        // offer.
        if (self)
            self->StartRollerCoaster();
    });
}

void RollerCoasterController::StartRollerCoaster() {
    RideParts::Log("RollerCoaster_Started_RV");
    RideParts::ShowPlayerCamera(false);
    IsRollerCoasterActive = true;
    engine::SetActiveIfAny(CoasterPlayer, true);
    for (const auto& cart : CartAnimationComponents) {
        if (!cart)
            continue;
        // StopRollerCoaster disables the component as well as stopping it, so it has to be enabled
        // again before Play.
        cart->SetEnabled(true);
        cart->Play();
    }
    // A ride begun within 0.5 s of the last one's end would otherwise get the on-foot controls
    // back in the middle.
    CancelInvoke("ShowPlayerControls");
    engine::SetActiveIfAny(PlayerControls, false);
    engine::SetActiveIfAny(StartButton, false);
    RideParts::ShowRideCamera(CoasterCamera, true);
}

void RollerCoasterController::StopRollerCoaster(bool isInStart) {
    if (!isInStart) {
        RideParts::Log("RollerCoaster_Ended");
        engine::SetActiveIfAny(StartButton, true);
    }
    RideParts::ShowPlayerCamera(true);
    IsRollerCoasterActive = false;
    Invoke("ShowPlayerControls", RideParts::kControlsDelay);
    engine::SetActiveIfAny(CoasterPlayer, false);
    for (const auto& cart : CartAnimationComponents) {
        if (!cart)
            continue;
        cart->SetEnabled(false);
        cart->Stop();
    }
    RideParts::ShowRideCamera(CoasterCamera, false);
}

void RollerCoasterController::ShowPlayerControls() {
    engine::SetActiveIfAny(PlayerControls, true);
}

}  // namespace game
