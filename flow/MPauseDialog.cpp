/*
 * Stops time shortly after the dialog is enabled and sets it running again when the player
 * resumes, closes, restarts or goes home. `leaving_` lets one resume or close through per showing,
 * and Restart relies on CloseDialog for the cleanup before it reloads. Hiding is a delayed call on
 * game time, so the time scale is restored before it is scheduled.
 */
#include "flow/MPauseDialog.h"

#include "flow/MGameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/kits/Tween.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

MPauseDialog::MPauseDialog() {
    RegisterMethod("ResumeGam", &MPauseDialog::ResumeGam);
    RegisterMethod("CloseDialog", &MPauseDialog::CloseDialog);
    RegisterMethod("Restart", &MPauseDialog::Restart);
    RegisterMethod("GoHome", &MPauseDialog::GoHome);
    RegisterMethod("PauseGame", &MPauseDialog::PauseGame);
    RegisterMethod("DeActivateMe", &MPauseDialog::DeActivateMe);
}

void MPauseDialog::OnEnable() {
    leaving_ = false;
    if (cGroup) {
        // A close fades the group towards 0, so the next showing has to stop that tween and put
        // the alpha back, or the dialog could come up invisible.
        kits::Tween::Kill(cGroup.Get());
        cGroup->SetAlpha(1.0f);
    }
    Invoke("PauseGame", 0.1f);
}

void MPauseDialog::OnDisable() {
    CancelPendingPause();
    CancelInvoke("DeActivateMe");
}

void MPauseDialog::CancelPendingPause() {
    CancelInvoke("PauseGame");
}

void MPauseDialog::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
}

void MPauseDialog::ResumeGam() {
    if (leaving_)
        return;
    leaving_ = true;
    CancelPendingPause();
    engine::Time::SetTimeScale(1.0f);
    // Resuming has no fade, so the dialog goes after 0.1 s instead of the 1.1 s that CloseDialog
    // leaves for its 1 s fade.
    Invoke("DeActivateMe", 0.1f);
}

void MPauseDialog::CloseDialog() {
    // One leave per showing: a second tap during the fade would raise the event again.
    if (leaving_)
        return;
    leaving_ = true;
    CancelPendingPause();
    engine::Time::SetTimeScale(1.0f);
    MGameManager::Instance().ResetMe();
    if (cGroup)
        kits::Tween::Fade(cGroup.Get(), 0.0f, 1.0f);
    Invoke("DeActivateMe", 1.1f);
    // Listeners run while the dialog is still enabled and fading, with the mission record already
    // cleared.
    OnMissionRestart.Raise();
}

void MPauseDialog::Restart() {
    if (leaving_)
        return;
    engine::Time::SetTimeScale(1.0f);
    CloseDialog();
    // Reloads whichever scene is active, by name, so the dialog is not tied to one level.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void MPauseDialog::ChangeVolume(float val) {
    // The value is applied and stored as given, with no clamping here.
    engine::AudioListener::SetVolume(val);
    engine::PlayerPrefs::SetFloat("volume", val);
}

void MPauseDialog::GoHome() {
    CancelPendingPause();
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    MGameManager::Instance().ResetMe();
    engine::SceneManager::LoadScene("MainMenu");
}

void MPauseDialog::DeActivateMe() {
    gameObject()->SetActive(false);
}

}  // namespace game
