#pragma once

#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace game {

/// A rocket (or machine-gun round) in flight: launched at 100 m/s along its forward axis when
/// enabled, retired on its first collision or after `deActivationTime`, whichever comes first. A
/// retired rocket goes back under the hub's rocket pool; its first collision shows a hit burst and
/// damages what it struck (the rules in OnCollisionEnter). Main thread only.
class ProjectileMoveScript : public engine::MonoBehaviour {
public:
    enum class Type { Rocket = 0, MachineGun = 1 };

    static constexpr float kSpeed = 100.0f;
    /// What a rocket takes from an NPC combat AI character, and the force that throws its body.
    static constexpr float kAiDamage = 60.0f;
    static constexpr float kAiRagdollForce = 100.0f;
    static constexpr float kGolemDamage = 100.0f;

    ProjectileMoveScript();

    Type weaponType = Type::Rocket;
    engine::Ref<engine::Rigidbody> rigidbody;
    float deActivationTime = 1.5f;

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    /// Retires the projectile; run by name `deActivationTime` after launch.
    void DeActivateAfterTime();

    /// The rocket passes through every collider of the vehicle (the body) that `firePoint` sits on,
    /// until it is retired. Nothing for a fire point on no body.
    void IgnoreShooter(engine::Transform* firePoint);

private:
    void Retire();
    void ForgetShooter();

    bool flying_ = false;
    std::vector<engine::Ref<engine::Collider>> shooter_;
};

}  // namespace game
