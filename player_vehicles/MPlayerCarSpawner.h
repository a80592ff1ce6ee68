#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider.h"

namespace game {

/// Keeps a few pooled player vehicles (cars, tanks, battle cars, motorbikes) parked on free spawn
/// points near the player: every 2 s a placement pass puts up to min(points found, 5) of them out
/// while MGameController::spawnedPlayerCars is at most 3; every 1 s a far pass takes back the ones
/// farther than `radius` from the player, with their cheat flag set. Main thread only.
class MPlayerCarSpawner : public engine::MonoBehaviour {
public:
    static constexpr int kMaxPerPass = 5;
    static constexpr int kCounterLimit = 3;

    /// The last enabled spawner.
    static inline engine::Ref<MPlayerCarSpawner> inst;

    float radius = 60.0f;
    int ignoreMask = 0;
    std::vector<engine::Ref<engine::GameObject>> playerSpawnedCars;
    engine::Ref<engine::GameObject> p;
    std::optional<float> wait2s;
    std::optional<float> wait1s;
    float t = 0.0f;
    std::vector<engine::Collider*> positions;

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
