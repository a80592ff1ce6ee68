/*
 * Colliders with another tag, and a null one, leave the effect showing. It is hidden, not
 * destroyed, so it can be shown again.
 */
#include "player_vehicles/ParticleCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void ParticleCollider::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Player"))
        gameObject()->SetActive(false);
}

}  // namespace game
