/*
 * Holds a character's health and carries out its death. Damage that brings health to zero leads to
 * Die, which halts navigation, triggers the animation, lays the body down and raises the death
 * event last, so listeners find the character already dead.
 */
#include "platform/kits/JaspenAISystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Animator.h"
#include "platform/kits/JaspenAIEventsManager.h"
#include "platform/nav/NavMeshAgent.h"

namespace kits {

void JaspenAISystem::Damage(float amount, int /*targetKind*/, engine::GameObject* attacker,
                            float /*ragdollForce*/, bool critical) {
    if (dead_ || amount <= 0.0f)
        return;
    lastAttacker_ = attacker;
    // At 30 health, a critical hit of 20 takes 40; the result is then raised to 0.
    health -= critical ? 2.0f * amount : amount;
    if (health <= 0.0f) {
        health = 0.0f;
        Die();
    }
}

void JaspenAISystem::Die() {
    // Set first, so damage dealt by a death listener is ignored and cannot start a second death.
    dead_ = true;
    if (auto* agent = GetComponent<engine::NavMeshAgent>()) {
        if (agent->isActiveAndEnabled())
            agent->ResetPath();
        agent->SetEnabled(false);
    }
    if (auto* anim = GetComponent<Animator>())
        anim->SetTrigger("Die");
    // The body lies where it fell.
    transform()->SetRotation(transform()->rotation() * engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    if (auto* events = GetComponent<JaspenAIEventsManager>())
        events->deathEvent.Invoke();
}

}  // namespace kits
