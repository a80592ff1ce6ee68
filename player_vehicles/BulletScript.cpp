#include "player_vehicles/BulletScript.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "player_vehicles/RoundHit.h"

namespace game {

void BulletScript::Start() {
    engine::Object::Destroy(gameObject(), kLifetime);
}

void BulletScript::OnCollisionEnter(const engine::Collision& collision) {
    // Two contacts in the step that ends the round: one hit only.
    if (gameObject()->IsPendingDestroy())
        return;
    RoundHit::DamageHealth(*gameObject(), collision, kDamage);
}

}  // namespace game
