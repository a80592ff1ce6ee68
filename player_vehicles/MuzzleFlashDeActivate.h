#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A rocket's muzzle flash: shown for 0.2 s after it is enabled, then hidden; a `Rocket` one goes back under
/// the hub's `muzzlePrefabObjectPool`, a `MachineGun` one stays where it is. Main thread only.
class MuzzleFlashDeActivate : public engine::MonoBehaviour {
public:
    enum class Type { Rocket = 0, MachineGun = 1 };
    static constexpr float kLifetime = 0.2f;

    MuzzleFlashDeActivate();

    Type weaponType = Type::Rocket;

    void OnEnable() override;
    /// Hides the effect; run by name kLifetime after it is enabled.
    void DeActivate();
};

}  // namespace game
