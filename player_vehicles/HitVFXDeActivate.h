#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// A rocket's hit burst: shown for 1 s after it is enabled, then hidden; a `Rocket` one goes back under the
/// hub's `hitPrefabObjectPool`, a `MachineGun` one stays where it is. Main thread only.
class HitVFXDeActivate : public engine::MonoBehaviour {
public:
    enum class Type { Rocket = 0, MachineGun = 1 };
    static constexpr float kLifetime = 1.0f;

    HitVFXDeActivate();

    Type weaponType = Type::Rocket;

    void OnEnable() override;
    /// Hides the effect; run by name kLifetime after it is enabled.
    void DeActivate();
};

}  // namespace game
