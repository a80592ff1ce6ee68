/*
 * Carries the reward from video to dialog: WatchVideo starts the video, its callback enters
 * OnReward, and that notifies StaminaController and schedules ClosePanel by its registered name.
 */
#include "flow/StaminaDialog.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "player_vehicles/StaminaController.h"
#include "services/GpRewardHandler.h"

namespace game {

StaminaDialog::StaminaDialog() {
    RegisterMethod("WatchVideo", &StaminaDialog::WatchVideo);
    RegisterMethod("OnReward", &StaminaDialog::OnReward);
    RegisterMethod("ClosePanel", &StaminaDialog::ClosePanel);
}

void StaminaDialog::Awake() {
    Instance = this;
}

void StaminaDialog::WatchVideo() {
    // Set before the request, so the type is already in place when the video's callback runs.
    GpRewardHandler::RewardType = RewardAdType::StaminaDialog;
    engine::Ref<StaminaDialog> self = this;
    // The dialog may be gone when the video ends, so the callback tests its reference first.
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        if (self)
            self->OnReward();
    });
}

void StaminaDialog::OnReward() {
    if (StaminaController::Instance)
        StaminaController::Instance->OnRewardComplete();
    Invoke("ClosePanel", 0.5f);
}

void StaminaDialog::ClosePanel() {
    gameObject()->SetActive(false);
}

}  // namespace game
