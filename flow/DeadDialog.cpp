/*
 * Freezes and mutes the game when the panel is enabled, then waits for a choice. A completed video
 * leads through mydelay to a respawn, then ResumeGame, then mydelay2, which hides the panel.
 * CloseDialog resumes at once, raises OnMissionFailed and respawns a player who is still dead;
 * Restart goes through it before reloading the world. Revive, close and restart share leaving_, so
 * once one is taken the others do nothing until the panel is enabled again.
 */
#include "flow/DeadDialog.h"

#include "flow/MGameController.h"
#include "flow/MGameManager.h"
#include "missions_npc/TrainingSchoolMissions.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/kits/Respawner.h"
#include "player_vehicles/SwimParticlesEnabler.h"
#include "services/AdsManager.h"
#include "services/GpRewardHandler.h"

namespace game {

DeadDialog::DeadDialog() {
    RegisterMethod("RefillHealth", &DeadDialog::RefillHealth);
    RegisterMethod("OnRewardedAdCompleted", &DeadDialog::OnRewardedAdCompleted);
    RegisterMethod("CloseDialog", &DeadDialog::CloseDialog);
    RegisterMethod("Restart", &DeadDialog::Restart);
    RegisterMethod("GoHome", &DeadDialog::GoHome);
    RegisterMethod("PauseGame", &DeadDialog::PauseGame);
    RegisterMethod("ResumeGame", &DeadDialog::ResumeGame);
    RegisterMethod("DeActivateMe", &DeadDialog::DeActivateMe);
}

void DeadDialog::Awake() {
    Instance = this;
}

void DeadDialog::OnEnable() {
    // Without this reset, the choice made at an earlier death would leave the buttons dead.
    leaving_ = false;
    if (GpMusic)
        GpMusic->SetActive(false);
    if (AdsManager::Instance)
        AdsManager::Instance->Log_FB_Event("Died_General");
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
    if (droneCam)
        droneCam->distV = engine::Vector3::zero();
}

void DeadDialog::RefillHealth() {
    if (leaving_)
        return;
    GpRewardHandler::RewardType = RewardAdType::deadDialog;
    // The video may finish after this dialog is gone, so the callback holds a Ref and tests it.
    // leaving_ isn't set yet: if no video completes, the player can still close or restart.
    engine::Ref<DeadDialog> self = this;
    GpRewardHandler::ShowRewardedVideoOnly([self] {
        if (self)
            self->OnRewardedAdCompleted();
    });
}

void DeadDialog::OnRewardedAdCompleted() {
    // A video that completes after the player has closed the panel is ignored here.
    if (leaving_)
        return;
    leaving_ = true;
    StartCoroutine(mydelay());
    // Story mode has no training school: only a course restarts its run.
    TrainingSchoolMissions* school = TrainingSchoolMissions::Instance.Get();
    if (school && school->IsVehicleDead) {
        if (MGameController::Instance)
            MGameController::Instance->DestroyIndicators();
        school->ChangeNextMission();
    }
}

engine::Routine DeadDialog::mydelay() {
    if (GpMusic)
        GpMusic->SetActive(true);
    // The wait must use real time: the time scale is still 0 until ResumeGame below, and a scaled
    // wait wouldn't end.
    co_await engine::WaitForSecondsRealtime(1.0f);
    if (droneCam)
        droneCam->distV = engine::Vector3::zero();
    // Fetched after the wait, because the controller could have gone during that second.
    MGameController* gc = MGameController::Instance.Get();
    if (gc && gc->player) {
        if (auto* respawner = gc->player->gameObject()->GetComponent<kits::Respawner>())
            respawner->Respawn();
    }
    // Time restarts after the respawn, so the world doesn't move on around a dead player.
    ResumeGame();
    if (SwimParticlesEnabler::Instance)
        SwimParticlesEnabler::Instance->OffSwimParticles();
    if (gc && gc->isSkate)
        gc->OnRewardSkate_Simple();
}

void DeadDialog::ResumeGame() {
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    StartCoroutine(mydelay2());
}

engine::Routine DeadDialog::mydelay2() {
    co_await engine::WaitForSecondsRealtime(0.5f);
    gameObject()->SetActive(false);
}

void DeadDialog::CloseDialog() {
    // One leave per showing: a second tap before the panel goes would raise the event again.
    if (leaving_)
        return;
    leaving_ = true;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    MGameManager::Instance().ResetMe();
    StartCoroutine(mydelay2());
    // Time, sound and MGameManager are restored first, so listeners run with the game already
    // resumed.
    OnMissionFailed.Raise();
    // Giving up leaves the mission, not the game: without this the player would lie dead in a
    // running world with nothing left to press.
    RespawnIfDead();
}

void DeadDialog::RespawnIfDead() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player)
        return;
    engine::GameObject* player = gc->player->gameObject();
    const auto* health = player->GetComponent<kits::Health>();
    // A player who is alive by now, for instance revived by a listener of OnMissionFailed, is left
    // in place.
    if (!health || health->IsAlive())
        return;
    if (auto* respawner = player->GetComponent<kits::Respawner>())
        respawner->Respawn();
}

void DeadDialog::Restart() {
    // Tested here as well as in CloseDialog, which would merely return and let the ad and the
    // reload run anyway.
    if (leaving_)
        return;
    CloseDialog();
    if (AdsManager::Instance)
        AdsManager::Instance->ShowInterstitialAd();
    engine::SceneManager::LoadScene("OpenWorld");
}

void DeadDialog::GoHome() {
    // Time scale and volume are global and outlive the scene, so they are restored before the menu
    // loads. leaving_ isn't tested, so this works after another choice too.
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::SetVolume(1.0f);
    MGameManager::Instance().ResetMe();
    engine::SceneManager::LoadScene("MainMenu");
}

void DeadDialog::PauseGame() {
    engine::Time::SetTimeScale(0.0f);
    engine::AudioListener::SetVolume(0.0f);
}

void DeadDialog::DeActivateMe() {
    StartCoroutine(mydelay2());
}

}  // namespace game
