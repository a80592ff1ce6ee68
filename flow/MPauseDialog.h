#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/StaticEvent.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

/// The pause dialog: the HUD's pause button shows it, and 0.1 s of game time later the game
/// stops (time scale 0; the volume is left alone). Its buttons resume, leave the mission, restart
/// the scene or go home; its slider sets the listener volume. Main thread only.
class MPauseDialog : public engine::MonoBehaviour {
public:
    MPauseDialog();

    engine::Ref<engine::CanvasGroup> cGroup;

    /// Raised when the player leaves the running mission from here (close, or restart).
    static inline engine::StaticEvent OnMissionRestart;

    void OnEnable() override;
    void OnDisable() override;

    void ResumeGam();
    void CloseDialog();
    void Restart();
    void ChangeVolume(float val);
    void GoHome();
    void PauseGame();
    void DeActivateMe();

private:
    /// Stops a pause still waiting for its delay, so leaving early cannot stop the game afterwards.
    void CancelPendingPause();

    bool leaving_ = false;
};

}  // namespace game
