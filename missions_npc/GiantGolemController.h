#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

namespace kits {
class Animator;
class AttributeManager;
}  // namespace kits

namespace engine {
class Image;
}

namespace game {

/// The giant golem of the open world: roams between random points near the world's origin, turns
/// to the player and stomps when he comes within `detectionRange`, follows him once hurt, and pays
/// 500 to 5000 coins when it dies. Its hit points are the health and attribute components on its
/// object; the scene binds their damage and death events to TakeDamage and Die. Main thread only.
class GiantGolemController : public engine::MonoBehaviour {
public:
    static constexpr int kMinReward = 500;
    static constexpr int kMaxReward = 5000;
    /// Closer than this to its roam target, the golem picks another.
    static constexpr float kArrivedDistance = 5.0f;

    GiantGolemController();

    float roamSpeed = 2.0f;
    float roamRadius = 100.0f;
    float changeDirectionTime = 5.0f;
    float detectionRange = 30.0f;
    int attackDamage = 50;
    float stompRadius = 5.0f;
    engine::Ref<engine::Transform> foot;
    engine::Ref<engine::Transform> player;
    engine::Ref<kits::Animator> animator;
    engine::Vector3 roamTarget;
    float lastDirectionChangeTime = 0.0f;
    float lastAttackTime = 0.0f;
    bool isAttacking = false;
    engine::Ref<engine::Image> HealthBarFiller;
    engine::Ref<kits::AttributeManager> HealthStats;
    bool shouldFollowPlayer = false;
    bool showGizmos = true;

    void Start() override;
    void Update() override;

    /// Run by name 1 s after the start: the golem knows the player from now on.
    void AssignPlayer();
    /// The attack animation's event, as the foot lands: the player within `stompRadius` of the
    /// foot takes `attackDamage`.
    void OnFootStomp();
    /// The health component's damage event: follow the player (unless he is hidden), flinch,
    /// update the health bar.
    void TakeDamage();
    /// The health component's death event: the reward, then the golem stops.
    void Die();
    /// A point inside `roamRadius` of the world's origin, at the golem's height.
    [[nodiscard]] engine::Vector3 GetNewRoamTarget() const;

private:
    void Roam();
    void MoveTowards(const engine::Vector3& target);
};

}  // namespace game
