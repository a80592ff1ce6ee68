#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"

namespace game {

/// Disarms the app-open ad that would show as soon as it loads once the player starts touching
/// the screen (after its first second), once per run.
class AvoidAppOpen : public engine::MonoBehaviour {
public:
    /// Not yet disarmed in this run.
    static inline bool flag = true;

    void Start() override;
    void Update() override;

    /// Unscaled seconds since it started running.
    float timer = 0.0f;

    static constexpr float kGraceSeconds = 1.0f;

private:
    static inline engine::ResetHook resetStatics{[] { flag = true; }};
};

}  // namespace game
