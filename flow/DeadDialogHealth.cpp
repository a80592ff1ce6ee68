/*
 * Freezes and mutes the game while the panel waits for a choice, much as DeadDialog does, but
 * revives by resetting Atrribute_Monitor_Obj instead of calling a respawner. A completed video
 * runs mydelay, which resumes the game and hides the panel through mydelay2. Closing resumes at
 * once and raises OnMissionFailed, and Restart closes before it reloads the world. leaving_ lets
 * one of these through per showing.
 */
#include "flow/DeadDialogHealth.h"

#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "player_vehicles/SwimParticlesEnabler.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

DeadDialogHealth::DeadDialogHealth() {
    RegisterMethod("RefillHealth", &DeadDialogHealth::RefillHealth);
    RegisterMethod("OnRewardedAdCompleted", &DeadDialogHealth::OnRewardedAdCompleted);
    RegisterMethod("CloseDialog", &DeadDialogHealth::CloseDialog);
    RegisterMethod("Restart", &DeadDialogHealth::Restart);
    RegisterMethod("GoHome", &DeadDialogHealth::GoHome);
    RegisterMethod("PauseGame", &DeadDialogHealth::PauseGame);
    RegisterMethod("ResumeGame", &DeadDialogHealth::ResumeGame);
    RegisterMethod("DeActivateMe", &DeadDialogHealth::DeActivateMe);
}

void DeadDialogHealth::Awake() {
    Instance = this;
}

void DeadDialogHealth::OnEnable() {
    // The flag stays true after a choice, so it has to be cleared when the panel is shown again.
    leaving_ = false;
    if (GpMusic)
        GpMusic->SetActive(false);
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event("Died_No_Health");
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
}

void DeadDialogHealth::RefillHealth() {
    if (leaving_)
        return;
    // The reward type is set before the video is requested, and differs from the one DeadDialog
    // sets.
    GpRewardHandler::RewardType = RewardAdType::HealthReward;
    engine::Ref<DeadDialogHealth> self = this;
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        if (self)
            self->OnRewardedAdCompleted();
    });
}

void DeadDialogHealth::OnRewardedAdCompleted() {
    // Stops a late video from reviving a player who has already closed the panel, and a repeated
    // callback from starting mydelay twice.
    if (leaving_)
        return;
    leaving_ = true;
    StartCoroutine(mydelay());
}

engine::Routine DeadDialogHealth::mydelay() {
    if (GpMusic)
        GpMusic->SetActive(true);
    // The game is still at time scale 0 here, so a scaled wait wouldn't end.
    co_await engine::WaitForSecondsRealtime(1.0f);
    // Reset before ResumeGame, so play doesn't go on with the old value.
    if (Atrribute_Monitor_Obj)
        Atrribute_Monitor_Obj->ResetAttribute();
    MGameController* gc = MGameController::Instance.Get();
    ResumeGame();
    if (SwimParticlesEnabler::Instance)
        SwimParticlesEnabler::Instance->OffSwimParticles();
    if (gc && gc->isSkate)
        gc->OnRewardSkate_Simple();
}

void DeadDialogHealth::ResumeGame() {
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    // The panel stays for half a second after play resumes, and its buttons with it; leaving_
    // covers that gap.
    StartCoroutine(mydelay2());
}

engine::Routine DeadDialogHealth::mydelay2() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    gameObject()->SetActive(false);
}

void DeadDialogHealth::CloseDialog() {
    // One leave per showing: a second tap before the panel goes would raise the event again.
    if (leaving_)
        return;
    leaving_ = true;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    MGameManager::Instance().ResetMe();
    StartCoroutine(mydelay2());
    // Raised after time and sound are back, so listeners don't run in a frozen game.
    OnMissionFailed.Raise();
}

void DeadDialogHealth::Restart() {
    // CloseDialog sets leaving_, so the test has to come before it. Without it, a tap after
    // another choice would still show the ad and reload the world.
    if (leaving_)
        return;
    CloseDialog();
    if (AdsManager::Instance) {
        AdsManager::Instance->Log_FB_Event("Restart_After_Death");
        AdsManager::Instance->ShowInterstitialAd();
    }
    engine::SceneManager::LoadScene("OpenWorld");
}

void DeadDialogHealth::GoHome() {
    // Both settings are global and carry over into the next scene, so they are restored before the
    // load.
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    MGameManager::Instance().ResetMe();
    engine::SceneManager::LoadScene("MainMenu");
}

void DeadDialogHealth::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
}

// Hides the panel without touching time or sound; after PauseGame, ResumeGame is the call that
// restores them.
void DeadDialogHealth::DeActivateMe() {
    StartCoroutine(mydelay2());
}

}  // namespace game
