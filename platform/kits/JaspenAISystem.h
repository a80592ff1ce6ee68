#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace kits {

/// The NPC combat AI package's main component: the character's own health. Damage is taken
/// whether or not the set runs (a character who has not woken up yet can be hurt); at 0 health
/// the character dies once: it stops where it stands, lies down and its events manager raises
/// `deathEvent`. Main thread only.
class JaspenAISystem : public engine::MonoBehaviour {
public:
    /// Hit points at the start.
    float health = 100.0f;

    /// Takes `amount` hit points (ignored when dead or `amount` <= 0). `targetKind` (the package's
    /// body-part code), `attacker` (may be null), `ragdollForce` and `critical` are the package's
    /// hit details: a critical hit doubles the amount, the force only throws a body that dies.
    void Damage(float amount, int targetKind, engine::GameObject* attacker, float ragdollForce,
                bool critical);

    [[nodiscard]] bool IsDead() const { return dead_; }
    /// Who dealt the last damage (empty when unknown or gone).
    [[nodiscard]] engine::GameObject* lastAttacker() const { return lastAttacker_.Get(); }

private:
    void Die();

    bool dead_ = false;
    engine::Ref<engine::GameObject> lastAttacker_;
};

}  // namespace kits
