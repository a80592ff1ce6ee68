#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// Shown when the sprint stamina runs out; a rewarded video fills it again and the dialog closes
/// 0.5 s of game time later. It does not stop the game. Main thread only.
class StaminaDialog : public engine::MonoBehaviour {
public:
    StaminaDialog();

    static inline engine::Ref<StaminaDialog> Instance;

    void Awake() override;

    void WatchVideo();
    void OnReward();
    void ClosePanel();

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
