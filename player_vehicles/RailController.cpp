/*
 * Switches the scene between walking and riding the train. StartTrain and StopTrain flip the same
 * set of objects in opposite directions, and the static IsTrainActive follows them. Start hides
 * the ride's objects, and a second later a stop in its quiet form brings up the player's camera
 * and controls. Each object is tested before use, so a scene may leave some unset.
 */
#include "player_vehicles/RailController.h"

#include "player_vehicles/RideParts.h"
#include "services/GpRewardHandler.h"

namespace game {

// Invoke and CancelInvoke find methods by these strings, so a renamed method needs its string
// changed here and at each call.
RailController::RailController() {
    RegisterMethod("WatchRV_for_Ride", &RailController::WatchRV_for_Ride);
    RegisterMethod("StartTrain", &RailController::StartTrain);
    RegisterMethod("StopOnSceneStart", &RailController::StopOnSceneStart);
    RegisterMethod("ShowPlayerControls", &RailController::ShowPlayerControls);
}

void RailController::Start() {
    IsTrainActive = false;
    RideParts::ShowRideCamera(TrainCamera, false);
    engine::SetActiveIfAny(StartButton, false);
    engine::SetActiveIfAny(StopButton, false);
    engine::SetActiveIfAny(TrainCanvas, false);
    Invoke("StopOnSceneStart", 1.0f);
}

// A delayed call by name passes no argument; this wrapper supplies the true.
void RailController::StopOnSceneStart() {
    StopTrain(true);
}

void RailController::WatchRV_for_Ride() {
    // The reward may arrive after this controller is gone, so the callback tests a Ref instead of
    // using a bare this.
    engine::Ref<RailController> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        if (self)
            self->StartTrain();
    });
}

void RailController::StartTrain() {
    RideParts::Log("Train_Started_RV");
    RideParts::ShowPlayerCamera(false);
    IsTrainActive = true;
    engine::SetActiveIfAny(StopButton, true);
    engine::SetActiveIfAny(TrainEmojiController ? TrainEmojiController->gameObject() : nullptr, true);
    engine::SetActiveIfAny(TrainCanvas, true);
    // Controls still due back from the last ride would come up under this one.
    CancelInvoke("ShowPlayerControls");
    engine::SetActiveIfAny(PlayerControls, false);
    engine::SetActiveIfAny(StartButton, false);
    RideParts::ShowRideCamera(TrainCamera, true);
    // A ride on a standing train would be no ride: it pulls away, and the end of the ride stops it.
    if (trainController && !trainController->isEngineOn())
        trainController->ToggleEngine();
}

void RailController::StopTrain(bool isInStart) {
    // At scene start no ride has run: no end is logged, the start button is not brought up and the
    // engine is left as it was.
    if (!isInStart) {
        RideParts::Log("Train_Ended");
        engine::SetActiveIfAny(StartButton, true);
        if (trainController)
            trainController->ToggleEngine();
    }
    RideParts::ShowPlayerCamera(true);
    IsTrainActive = false;
    Invoke("ShowPlayerControls", RideParts::kControlsDelay);
    engine::SetActiveIfAny(StopButton, false);
    engine::SetActiveIfAny(TrainEmojiController ? TrainEmojiController->gameObject() : nullptr, false);
    engine::SetActiveIfAny(TrainCanvas, false);
    RideParts::ShowRideCamera(TrainCamera, false);
}

void RailController::ShowPlayerControls() {
    engine::SetActiveIfAny(PlayerControls, true);
}

}  // namespace game
