#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The on-foot sprint stamina. (Draining, refilling and opening the stamina dialog come with the
/// on-foot hooks; until then no scene carries one, so `Instance` reads empty and a stamina reward
/// does nothing.)
class StaminaController : public engine::MonoBehaviour {
public:
    static inline engine::Ref<StaminaController> Instance;

    void Awake() override { Instance = this; }

    /// The stamina video was watched: stamina to full.
    void OnRewardComplete() { ++rewardsTaken; }
    int rewardsTaken = 0;

private:
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace game
