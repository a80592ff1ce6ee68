/*
 * Runs each showing of the dialog as a timed sequence: enabling starts a fade-in and a delayed
 * pause, and the exits put time scale and volume back to 1. `leaving_` lets one fading exit
 * through per showing, be it resume, close or restart. Such an exit ends in a delayed
 * deactivation, which needs time to be running again.
 */
#include "flow/MOutOfTimeDialog.h"

#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kits/Tween.h"
#include "services/GpRewardHandler.h"

namespace game {

MOutOfTimeDialog::MOutOfTimeDialog() {
    // Delayed calls find their method by these names, so the strings given to Invoke and
    // CancelInvoke must match them exactly.
    RegisterMethod("GetMoreTime", &MOutOfTimeDialog::GetMoreTime);
    RegisterMethod("CloseDialog", &MOutOfTimeDialog::CloseDialog);
    RegisterMethod("Restart", &MOutOfTimeDialog::Restart);
    RegisterMethod("GoHome", &MOutOfTimeDialog::GoHome);
    RegisterMethod("OnRewardedAdCompleted", &MOutOfTimeDialog::OnRewardedAdCompleted);
    RegisterMethod("PauseGame", &MOutOfTimeDialog::PauseGame);
    RegisterMethod("ResumeGame", &MOutOfTimeDialog::ResumeGame);
    RegisterMethod("DeActivateMe", &MOutOfTimeDialog::DeActivateMe);
}

void MOutOfTimeDialog::Awake() {
    Instance = this;
}

void MOutOfTimeDialog::OnEnable() {
    leaving_ = false;
    CancelInvoke("DeActivateMe");
    if (cGroup) {
        kits::Tween::Kill(cGroup.Get());
        kits::Tween::Fade(cGroup.Get(), 1.0f, 1.0f);
    }
    // The delay outlasts the 1 s fade, so the dialog is fully opaque before time stops.
    Invoke("PauseGame", 1.1f);
}

void MOutOfTimeDialog::OnDisable() {
    CancelInvoke("PauseGame");
    CancelInvoke("DeActivateMe");
}

void MOutOfTimeDialog::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
}

void MOutOfTimeDialog::GetMoreTime() {
    GpRewardHandler::RewardType = RewardAdType::OutOfTimeDilog;
}

void MOutOfTimeDialog::OnRewardedAdCompleted() {
    // A reward that arrives once an exit has begun adds no time.
    if (leaving_)
        return;
    if (MGameController::Instance)
        MGameController::Instance->SetTime(3, 0);
    ResumeGame();
}

void MOutOfTimeDialog::ResumeGame() {
    if (leaving_)
        return;
    leaving_ = true;
    // Time must run again before FadeOutAndHide: its 1.1 s delay counts game time and would not
    // elapse at scale 0.
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    FadeOutAndHide();
}

void MOutOfTimeDialog::CloseDialog() {
    // One leave per showing: a second tap during the fade would raise the event again.
    if (leaving_)
        return;
    leaving_ = true;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    // Cleared before the event goes out, so listeners find zero counters and an empty mission
    // type.
    MGameManager::Instance().ResetMe();
    FadeOutAndHide();
    OnMissionFailed.Raise();
}

void MOutOfTimeDialog::Restart() {
    if (leaving_)
        return;
    // CloseDialog sets `leaving_`, so the check has to come first; after it, the scene would not
    // reload.
    CloseDialog();
    engine::SceneManager::LoadScene("OpenWorld");
}

void MOutOfTimeDialog::GoHome() {
    // The scene load replaces the fade here, so the pending pause is cancelled directly.
    // OnMissionFailed is not raised on this path.
    CancelInvoke("PauseGame");
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    MGameManager::Instance().ResetMe();
    engine::SceneManager::LoadScene("MainMenu");
}

void MOutOfTimeDialog::DeActivateMe() {
    gameObject()->SetActive(false);
}

void MOutOfTimeDialog::FadeOutAndHide() {
    // A pause still waiting for its delay would stop the game after the dialog has gone.
    CancelInvoke("PauseGame");
    if (cGroup) {
        kits::Tween::Kill(cGroup.Get());
        kits::Tween::Fade(cGroup.Get(), 0.0f, 1.0f);
    }
    Invoke("DeActivateMe", 1.1f);
}

}  // namespace game
