#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace game {

/// Keeps a few pooled flyers (helicopters and balloons) on free spawn points near the player: every
/// 4 s a placement pass puts up to min(points found, 5) out while MGameController::spawnedHeliCount
/// is at most 3; every 2 s a far pass takes back the ones farther than `radius`. Placing and taking
/// back clear the flyer's RVJETPACK. Main thread only.
class MHeliSpawner : public engine::MonoBehaviour {
public:
    static constexpr int kMaxPerPass = 5;
    static constexpr int kCounterLimit = 3;

    /// The last enabled spawner.
    static inline engine::Ref<MHeliSpawner> inst;

    float radius = 80.0f;
    int ignoreMask = 0;
    std::vector<engine::Ref<engine::GameObject>> heliSpawned;
    std::vector<engine::Ref<engine::GameObject>> policeSpawnedCars;
    engine::Ref<engine::GameObject> p;
    std::optional<float> wait2s;
    std::optional<float> wait4s;

    void OnEnable() override;
    void Start() override;
    /// A new copy of MGameController::policeCars[0] (nothing calls it); null without one.
    engine::GameObject* InitPoliceCar();

private:
    engine::Routine FindSpawnPoints();
    engine::Routine CheckFar();
    void PlacePass();
    void FarPass();

    static inline engine::ResetHook resetInst{[] { inst.Reset(); }};
};

}  // namespace game
