#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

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
