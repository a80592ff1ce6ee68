#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// On spawned vehicles and police units: keeps the scene controller's counters and puts player
/// cars and helicopters back under their pool 12 seconds after they are switched off.
class A_MPooler : public engine::MonoBehaviour {
public:
    enum class PoolName {
        PoliceCarPool = 0,
        PoliceDriverPool = 1,
        PlayerCarPool = 2,
        HeliPool = 3,
        npcPool = 4
    };

    A_MPooler();

    PoolName poolName = PoolName::PoliceCarPool;
    /// Set by the vehicle spawner that placed this vehicle, cleared when it is switched off: only a
    /// placed vehicle lowers the spawn counter (a vehicle parked in the scene was never counted).
    bool placedBySpawner = false;

    void OnEnable() override;
    void OnDisable() override;
    /// What switching off does, for the showroom taking a car.
    void AddinPoolAtShowRoom();
    /// Makes the object a child of its pool again (player cars and helicopters only).
    void AddInPool();
    /// Destroys the object 2 seconds later (bound to a death event in the scene).
    void DeathEvent();

    static constexpr float kReturnDelay = 12.0f;

private:
    void Release();

    // Enables so far, and at the last release: a vehicle switched on again is not re-pooled.
    int enables_ = 0;
    int enablesAtRelease_ = 0;
};

}  // namespace game
