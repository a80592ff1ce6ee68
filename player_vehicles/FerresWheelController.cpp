/*
 * Runs a ride by switching cameras, controls and buttons between walking and riding, with
 * IsFerresWheelActive telling other code which state holds. A reward callback leads to
 * StartFerresWheel, and the slider then feeds SetWheelSpeed until StopFerresWheel undoes the
 * switch. Start hides the ride's parts and schedules a silent stop, which puts the wheel speed and
 * player view in their resting state.
 */
#include "player_vehicles/FerresWheelController.h"

#include <cmath>

#include "player_vehicles/RideParts.h"
#include "services/GpRewardHandler.h"

namespace game {

FerresWheelController::FerresWheelController() {
    RegisterMethod("WatchRV_for_Ride", &FerresWheelController::WatchRV_for_Ride);
    RegisterMethod("StartFerresWheel", &FerresWheelController::StartFerresWheel);
    RegisterMethod("StopOnSceneStart", &FerresWheelController::StopOnSceneStart);
    RegisterMethod("ShowPlayerControls", &FerresWheelController::ShowPlayerControls);
}

void FerresWheelController::Start() {
    IsFerresWheelActive = false;
    RideParts::ShowRideCamera(WheelCamera, false);
    engine::SetActiveIfAny(StartButton, false);
    engine::SetActiveIfAny(StopButton, false);
    engine::SetActiveIfAny(WheelPlayer, false);
    engine::SetActiveIfAny(WheelSlider ? WheelSlider->gameObject() : nullptr, false);
    Invoke("StopOnSceneStart", 1.0f);
}

void FerresWheelController::StopOnSceneStart() {
    StopFerresWheel(true);
}

void FerresWheelController::WatchRV_for_Ride() {
    // The reward may arrive after this object is destroyed, so the callback tests a Ref instead of
    // using a bare this.
    engine::Ref<FerresWheelController> self = this;
    GpRewardHandler::ShowRewardedWithFallbackOrFree([self] {
        if (self)
            self->StartFerresWheel();
    });
}

void FerresWheelController::StartFerresWheel() {
    RideParts::Log("FerresWheel_Started_RV");
    RideParts::ShowPlayerCamera(false);
    IsFerresWheelActive = true;
    engine::SetActiveIfAny(WheelPlayer, true);
    engine::SetActiveIfAny(WheelSlider ? WheelSlider->gameObject() : nullptr, true);
    engine::SetActiveIfAny(StopButton, true);
    // A stop shortly before may still have ShowPlayerControls waiting; without the cancel, the
    // controls would reappear during the new ride.
    CancelInvoke("ShowPlayerControls");
    engine::SetActiveIfAny(PlayerControls, false);
    engine::SetActiveIfAny(StartButton, false);
    RideParts::ShowRideCamera(WheelCamera, true);
}

void FerresWheelController::StopFerresWheel(bool isInStart) {
    // The stop at scene start is not logged as a ride, and StartButton stays hidden because the
    // player need not be at the entrance.
    if (!isInStart) {
        RideParts::Log("FerresWheel_Ended");
        engine::SetActiveIfAny(StartButton, true);
    }
    RideParts::ShowPlayerCamera(true);
    IsFerresWheelActive = false;
    Invoke("ShowPlayerControls", RideParts::kControlsDelay);
    engine::SetActiveIfAny(WheelPlayer, false);
    engine::SetActiveIfAny(WheelSlider ? WheelSlider->gameObject() : nullptr, false);
    engine::SetActiveIfAny(StopButton, false);
    if (WheelSlider)
        WheelSlider->SetValue(1.0f);
    // Set directly as well as through the slider, so the wheel returns to normal speed even
    // without one.
    if (WheelAnimator)
        WheelAnimator->speed = 1.0f;
    RideParts::ShowRideCamera(WheelCamera, false);
}

// Casting NaN or a float too large for int is undefined, so the emoji is changed only for finite
// speeds below a million in size. Without an animator, the emoji stays as it is too.
void FerresWheelController::SetWheelSpeed(float speed) {
    if (!WheelAnimator)
        return;
    // Truncated toward zero: 2.7 shows emoji 2; a speed off the strip shows no other.
    if (WheelEmojiController && std::isfinite(speed) && std::fabs(speed) < 1e6f)
        WheelEmojiController->TunrOnAEmoji(static_cast<int>(speed));
    WheelAnimator->speed = speed;
}

void FerresWheelController::ShowPlayerControls() {
    engine::SetActiveIfAny(PlayerControls, true);
}

}  // namespace game
