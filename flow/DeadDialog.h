#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"
#include "platform/kits/QD_DroneCamera.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

/// The death dialog: shown when the player dies, it stops and silences the game at once. A
/// rewarded video revives the player at its respawn point 1 s of real time later; close gives
/// the mission up, restart reloads the open world, home goes to the menu. Main thread only.
class DeadDialog : public engine::MonoBehaviour {
public:
    DeadDialog();

    engine::Ref<engine::CanvasGroup> cGroup;
    engine::Ref<engine::GameObject> GpMusic;
    engine::Ref<kits::QD_DroneCamera> droneCam;

    static inline engine::Ref<DeadDialog> Instance;
    /// Raised when the player gives up after dying (close, or restart).
    static inline engine::StaticEvent OnMissionFailed;

    void Awake() override;
    void OnEnable() override;

    /// The revive button: asks for a rewarded video; nothing happens without one.
    void RefillHealth();
    void OnRewardedAdCompleted();
    /// Gives up: the mission fails and the player, still dead, starts again at the respawner's
    /// point without a video.
    void CloseDialog();
    void Restart();
    void GoHome();
    void PauseGame();
    void ResumeGame();
    void DeActivateMe();

private:
    engine::Routine mydelay();
    engine::Routine mydelay2();
    void RespawnIfDead();

    bool leaving_ = false;

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
