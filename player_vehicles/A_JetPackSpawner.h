#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Keeps pooled jetpacks on free spawn points near the player: every 3 s a placement pass puts up
/// to min(points found, 5) out while MGameController::spawnedJetPacks is at most 3 (nothing lowers
/// it, so at most four per scene load); every 2 s a far pass puts the ones farther than `radius`
/// back under the jetpack pool, switched off. Main thread only.
class A_JetPackSpawner : public engine::MonoBehaviour {
public:
    static constexpr int kMaxPerPass = 5;
    static constexpr int kCounterLimit = 3;

    float radius = 60.0f;
    int ignoreMask = 0;
    std::vector<engine::Ref<engine::GameObject>> jetSpawned;
    std::optional<float> wait3s;
    std::optional<float> wait2s;
    engine::Ref<engine::GameObject> p;

    void Start() override;

private:
    engine::Routine FindSpawnPoints();
    engine::Routine CheckFar();
    void PlacePass();
    void FarPass();
};

}  // namespace game
