#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/physics/Collider.h"

namespace game {

/// On the battle car, enabled only while it is driven: wrecks fly with force 50000; a traffic car
/// entering its trigger dies at once and its wreck flies in the battle car's direction (with a
/// random spread). Switched off, wrecks go back to 20000 straight up. A parked battle car's trigger
/// does nothing.
class BattleCar : public engine::MonoBehaviour {
public:
    static constexpr float kBattleForce = 50000.0f;
    static constexpr float kDefaultForce = 20000.0f;

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
