#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

/// The out-of-time dialog: MGameController::MissionFailed shows it when the countdown runs out.
/// It fades in over 1 s and 1.1 s of game time later stops the game and silences it. A rewarded
/// video gives three more minutes; close gives the mission up, restart reloads the open world,
/// home goes to the menu. Main thread only.
class MOutOfTimeDialog : public engine::MonoBehaviour {
public:
    MOutOfTimeDialog();

    engine::Ref<engine::CanvasGroup> cGroup;

    /// The scene's dialog, set when it first wakes (that is, when first shown).
    static inline engine::Ref<MOutOfTimeDialog> Instance;
    /// Raised when the player gives the mission up (close, or restart).
    static inline engine::StaticEvent OnMissionFailed;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Records the reward kind; the video itself is asked for by the button's ad adapter.
    void GetMoreTime();
    void CloseDialog();
    void Restart();
    void GoHome();
    void OnRewardedAdCompleted();
    void PauseGame();
    void ResumeGame();
    void DeActivateMe();

private:
    void FadeOutAndHide();

    bool leaving_ = false;

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
