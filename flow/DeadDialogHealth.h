#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StaticEvent.h"
#include "platform/kits/AttributeMonitor.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

/// The twin of DeadDialog for a death by lost health: a rewarded video refills the health shown
/// by `Atrribute_Monitor_Obj` 1 s of real time later and the player stays where it is. Its
/// failure event has its own list (nobody listens to it). Main thread only.
class DeadDialogHealth : public engine::MonoBehaviour {
public:
    DeadDialogHealth();

    engine::Ref<engine::CanvasGroup> cGroup;
    engine::Ref<engine::GameObject> GpMusic;
    engine::Ref<kits::AttributeMonitor> Atrribute_Monitor_Obj;

    static inline engine::Ref<DeadDialogHealth> Instance;
    /// Raised when the player gives up here (close, or restart).
    static inline engine::StaticEvent OnMissionFailed;

    void Awake() override;
    void OnEnable() override;

    /// The revive button: asks for a rewarded video; nothing happens without one.
    void RefillHealth();
    void OnRewardedAdCompleted();
    void CloseDialog();
    void Restart();
    void GoHome();
    void PauseGame();
    void ResumeGame();
    void DeActivateMe();

private:
    engine::Routine mydelay();
    engine::Routine mydelay2();

    bool leaving_ = false;

    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
