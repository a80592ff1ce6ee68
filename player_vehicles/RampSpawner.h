#pragma once

#include "platform/engine/Engine.h"

namespace game {

/// The HUD's ramp button. (Placing ramps comes with the ramp button; for now it holds the vehicle
/// the player last entered, which the drive sources write.)
class RampSpawner : public engine::MonoBehaviour {
public:
    /// Transform of the vehicle last entered; empty before the first boarding.
    static inline engine::Ref<engine::Transform> car;

private:
    static inline engine::ResetHook resetStatics{[] { car.Reset(); }};
};

}  // namespace game
