/*
 * Resolves a missile's collisions along two paths chosen by isEnemyMissile: an enemy's goes by the
 * tag of what it met and ends itself here, the player's hands the collision to RoundHit.
 */
#include "player_vehicles/MissileScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "player_vehicles/RoundHit.h"

namespace game {

void MissileScript::OnCollisionEnter(const engine::Collision& collision) {
    // Destroy does not remove the object at once, so another contact in the same step could burst
    // the missile twice.
    if (gameObject()->IsPendingDestroy())
        return;
    if (isEnemyMissile) {
        const engine::Collider* other = collision.collider;
        if (!other || !(other->CompareTag("Ground") || other->CompareTag("Helicopter")))
            return;
        if (explosionPrefab)
            engine::Object::Instantiate(explosionPrefab, transform()->position(),
                                        engine::Quaternion::identity());
        // Destroying the missile takes its children with it, so the trail is detached first.
        if (particle_following)
            particle_following->SetParent(nullptr);
        engine::Object::Destroy(gameObject());
        return;
    }
    RoundHit::DamageHealth(*gameObject(), collision, kDamage);
}

}  // namespace game
