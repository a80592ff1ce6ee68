#include "player_vehicles/MissileScript.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/kits/Health.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

namespace game {

void MissileScript::OnCollisionEnter(const engine::Collision& collision) {
    if (gameObject()->IsPendingDestroy())
        return;
    if (isEnemyMissile) {
        const engine::Collider* other = collision.collider;
        if (!other || !(other->CompareTag("Ground") || other->CompareTag("Helicopter")))
            return;
        if (explosionPrefab)
            engine::Object::Instantiate(explosionPrefab, transform()->position(),
                                        engine::Quaternion::identity());
        if (particle_following)
            particle_following->SetParent(nullptr);
        engine::Object::Destroy(gameObject());
        return;
    }
    engine::GameObject* hit = collision.transform ? collision.transform->gameObject() : collision.gameObject;
    auto* health = hit ? hit->GetComponent<kits::Health>() : nullptr;
    if (!health)
        return;
    engine::Debug::Log(hit->name());
    health->Damage(kDamage, gameObject());
    engine::Object::Destroy(gameObject());
}

}  // namespace game
