/*
 * Runs the last story level, whose start is split in two: StartLevel only shows the HUD and aims
 * the indicator, and the base class's start waits for PlayCutscene. Guard deaths arrive through
 * EnemyDeathCounterEvent, and the last one needed schedules loadHideHostage. RescuePoint is the
 * other way to win; both must obtain ClaimCompletion before they finish the level.
 */
#include "missions_npc/RescueGF.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

namespace {
constexpr int kGuards = 12;
}

RescueGF::RescueGF() : StoryLevel(8, kGuards, 1.0f, false) {
    RegisterMethod("PlayCutscene", &RescueGF::PlayCutscene);
    RegisterMethod("PlayVideo", &RescueGF::PlayVideo);
    RegisterMethod("VideoOff", &RescueGF::VideoOff);
    RegisterMethod("HostageVillainActive", &RescueGF::HostageVillainActive);
    RegisterMethod("OnDeadVillain", &RescueGF::OnDeadVillain);
    RegisterMethod("loadHideHostage", &RescueGF::loadHideHostage);
}

void RescueGF::OnEnable() {
    if (lastMissionHouse)
        lastMissionHouse->SetActive(true);
}

void RescueGF::Start() {
    if (VideoClip && VideoPlayer)
        VideoPlayer->SetClip(VideoClip);
}

void RescueGF::StartLevel() {
    if (Canvasobjects)
        Canvasobjects->SetActive(true);
    VideoOff();
}

void RescueGF::VideoOff() {
    if (minimap)
        minimap->SetActive(true);
    if (videoHolder)
        videoHolder->SetActive(false);
    if (VideoPlayer)
        VideoPlayer->gameObject()->SetActive(false);
    if (HostageVillain)
        PointAt(HostageVillain->transform());
}

void RescueGF::PlayCutscene() {
    // The qualified call bypasses this class's override, which would set up the HUD again and
    // start no cut-scene.
    StoryLevel::StartLevel();
}

void RescueGF::StopCutScene() {
    SwitchCutScene(false);
}

void RescueGF::PlayVideo() {
    // The helper's return value is the delay in seconds before VideoOff brings the minimap back.
    Invoke("VideoOff", PlayVideoOverMinimap(minimap, videoHolder, VideoPlayer));
}

void RescueGF::HostageVillainActive() {
    if (HostageVillain) {
        if (auto* anim = HostageVillain->GetComponent<kits::Animator>())
            anim->SetLayerWeight(1, 0.0f);
    }
    if (Hostage)
        Hostage->SetBool("Stand", true);
    if (MGameController::Instance)
        MGameController::Instance->SetTime(0, 30);
}

void RescueGF::OnDeadVillain() {
    ++Counter;
    // The eleventh death returns here and the twelfth goes on. Any later death would pass as well,
    // so ClaimCompletion decides whether to schedule the ending.
    if (Counter < deathsToComplete_)
        return;
    if (Hostage)
        Hostage->SetBool("Stand", true);
    if (ClaimCompletion())
        Invoke("loadHideHostage", completionDelay_);
}

void RescueGF::loadHideHostage() {
    // Only this route logs the completion; RescuePoint calls Complete directly.
    LogCompleted();
    if (Hostage)
        Hostage->gameObject()->SetActive(false);
    Complete(false);
}

void RescueGF::Reinitialise() {
    StoryLevel::Reinitialise();
    // Undoes what the previous ending left behind: the hostage hidden and her "Stand" flag set.
    if (Hostage) {
        Hostage->gameObject()->SetActive(true);
        Hostage->SetBool("Stand", false);
    }
}

}  // namespace game
