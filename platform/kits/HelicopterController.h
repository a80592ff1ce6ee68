#pragma once

#include <functional>

#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"
#include "platform/kits/QD_DroneController.h"
#include "platform/physics/Collision.h"

namespace kits {

/// The helicopter-flight package's helicopter controller: the drone-flight controller's level flight
/// (stick and climb slider, see QD_DroneController) with the package's grounded flag, hit points
/// and explosion. `Instance` is the last controller that woke. Climbing clears `IsOnGround`; a
/// collision sets it, and damage takes hit points until the helicopter explodes, unless the game
/// hooks either (`onCollision`, `onDamage`). Collisions reach it while it is disabled too (a parked
/// or abandoned helicopter). Main thread only.
class HelicopterController : public QD_DroneController {
public:
    HelicopterController() = default;
    /// A copy (Instantiate) takes the settings, not the hooks.
    HelicopterController(const HelicopterController& other);

    static inline engine::Ref<HelicopterController> Instance;

    bool IsOnGround = true;
    float health = 100.0f;
    /// The blast left where the helicopter explodes (may be empty).
    engine::Prefab explosionPrefab;

    /// The game's collision and damage handling, in place of the package's.
    std::function<void(HelicopterController&, const engine::Collision&)> onCollision;
    std::function<void(HelicopterController&, float amount)> onDamage;
    /// Runs once as the helicopter explodes, before its object goes.
    std::function<void(HelicopterController&)> onExploded;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Hit points off; at none left the helicopter explodes.
    void TakeDamage(float amount);
    /// Cuts the motor, leaves the blast, logs "Helicopter exploded" and destroys the helicopter.
    /// Once only.
    void Explode();
    [[nodiscard]] bool exploded() const { return exploded_; }

private:
    bool exploded_ = false;
    static inline engine::ResetHook resetInstance{[] { Instance.Reset(); }};
};

}  // namespace kits
