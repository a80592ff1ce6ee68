#pragma once

#include "missions_npc/StoryLevel.h"
#include "platform/kits/Animator.h"
#include "platform/kits/VideoClip.h"
#include "platform/kits/VideoPlayer.h"

namespace game {

/// Story level 8, the last: the hostage in the last mission house. Reaching her (RescuePoint) or
/// the twelfth guard's death completes it; its cut-scene starts from a trigger on the way in
/// (CutsceneTrigger), not with the level.
class RescueGF : public StoryLevel {
public:
    RescueGF();

    engine::Ref<engine::GameObject> lastMissionHouse;
    kits::VideoClip VideoClip;
    engine::Ref<kits::VideoPlayer> VideoPlayer;
    engine::Ref<engine::GameObject> videoHolder;
    engine::Ref<engine::GameObject> minimap;
    engine::Ref<engine::GameObject> HostageVillain;
    /// The hostage's animator: bool "Stand" once she is free to go.
    engine::Ref<kits::Animator> Hostage;

    void OnEnable() override;
    void Start() override;
    /// Part 2 begins with the HUD shown and the indicator on the villain; no cut-scene yet.
    void StartLevel() override;
    /// The cut-scene, from the trigger on the way in.
    void PlayCutscene();
    void StopCutScene() override;
    void PlayVideo();
    void HostageVillainActive();
    void OnDeadVillain();
    void EnemyDeathCounterEvent() override { OnDeadVillain(); }
    void loadHideHostage();
    void Reinitialise() override;

private:
    /// Minimap back and the video put away; points the indicator at the villain (the clip stays).
    void VideoOff();
};

}  // namespace game
