#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"

namespace kits {

/// The NPC combat AI package's fighting: while the set runs and the character lives, it walks the
/// character on its navigation agent toward the detection's target until the target is within
/// `attackRange` metres in clear sight, then stands and attacks: once the look-at controller has
/// turned it within `aimTolerance` degrees of the target, the events manager's `attackEvent` is
/// raised every frame. It walks again once the target is `attackRange` + `giveUp` away or out of
/// sight. With no target it stands. Main thread only.
class JaspenAIBehaviors : public engine::MonoBehaviour {
public:
    float attackRange = 25.0f;
    float giveUp = 3.0f;
    float aimTolerance = 8.0f;
    /// Seconds between two paths toward a moving target.
    float repathInterval = 0.5f;

    void Update() override;
    void OnDisable() override;

    [[nodiscard]] bool isAttacking() const { return attacking_; }
    [[nodiscard]] bool isChasing() const { return chasing_; }
    /// Attack events raised so far.
    [[nodiscard]] int attacks() const { return attacks_; }

private:
    [[nodiscard]] bool InSight(const engine::Transform& target) const;
    void Chase(const engine::Vector3& at);
    void Stand();

    bool attacking_ = false;
    bool chasing_ = false;
    float sincePath_ = 0.0f;
    engine::Vector3 pathTo_{};
    int attacks_ = 0;
};

}  // namespace kits
