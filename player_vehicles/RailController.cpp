#include "player_vehicles/RailController.h"

#include "player_vehicles/RideParts.h"
#include "services/GpRewardHandler.h"

namespace game {

RailController::RailController() {
    RegisterMethod("WatchRV_for_Ride", &RailController::WatchRV_for_Ride);
    RegisterMethod("StartTrain", &RailController::StartTrain);
    RegisterMethod("StopOnSceneStart", &RailController::StopOnSceneStart);
    RegisterMethod("ShowPlayerControls", &RailController::ShowPlayerControls);
}

void RailController::Start() {
    IsTrainActive = false;
    RideParts::ShowRideCamera(TrainCamera, false);
    RideParts::Show(StartButton, false);
    RideParts::Show(StopButton, false);
    RideParts::Show(TrainCanvas, false);
    Invoke("StopOnSceneStart", 1.0f);
}

void RailController::StopOnSceneStart() {
    StopTrain(true);
}

void RailController::WatchRV_for_Ride() {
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
    RideParts::Show(StopButton, true);
    RideParts::Show(TrainEmojiController ? TrainEmojiController->gameObject() : nullptr, true);
    RideParts::Show(TrainCanvas, true);
    // Controls still due back from the last ride would come up under this one.
    CancelInvoke("ShowPlayerControls");
    RideParts::Show(PlayerControls, false);
    RideParts::Show(StartButton, false);
    RideParts::ShowRideCamera(TrainCamera, true);
    // A ride on a standing train would be no ride: it pulls away, and the end of the ride stops it.
    if (trainController && !trainController->isEngineOn())
        trainController->ToggleEngine();
}

void RailController::StopTrain(bool isInStart) {
    if (!isInStart) {
        RideParts::Log("Train_Ended");
        RideParts::Show(StartButton, true);
        if (trainController)
            trainController->ToggleEngine();
    }
    RideParts::ShowPlayerCamera(true);
    IsTrainActive = false;
    Invoke("ShowPlayerControls", RideParts::kControlsDelay);
    RideParts::Show(StopButton, false);
    RideParts::Show(TrainEmojiController ? TrainEmojiController->gameObject() : nullptr, false);
    RideParts::Show(TrainCanvas, false);
    RideParts::ShowRideCamera(TrainCamera, false);
}

void RailController::ShowPlayerControls() {
    RideParts::Show(PlayerControls, true);
}

}  // namespace game
