#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// The HUD's ramp button: drops a jump ramp `spawnDistance` ahead of the vehicle the player last
/// entered, facing the way it faces, when a ball of `checkRadius` swept `checkDistance` ahead
/// meets nothing on `obstacleLayers`; otherwise `CanNotSpawnHereToast` says so. A ramp lives 20 s.
/// Main thread only.
class RampSpawner : public engine::MonoBehaviour {
public:
    static constexpr float kRampLifetime = 20.0f;

    RampSpawner();

    /// Transform of the vehicle last entered; empty before the first boarding. The drive sources
    /// write it.
    static inline engine::Ref<engine::Transform> car;

    engine::Prefab rampPrefab;
    float spawnDistance = 10.0f;
    /// Raises (or, negative, lowers) the ramp from the vehicle's height.
    float rampHeightOffset = 0.0f;
    float checkDistance = 12.0f;
    float checkRadius = 2.0f;
    engine::LayerMask obstacleLayers;
    engine::Ref<engine::GameObject> CanNotSpawnHereToast;

    /// Bound to the ramp button.
    void TrySpawnRamp();

private:
    static inline engine::ResetHook resetStatics{[] { car.Reset(); }};
};

}  // namespace game
