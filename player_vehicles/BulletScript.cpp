#include "player_vehicles/BulletScript.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Health.h"
#include "platform/physics/Collision.h"

namespace game {

namespace {

engine::GameObject* HitObject(const engine::Collision& collision) {
    return collision.transform ? collision.transform->gameObject() : collision.gameObject;
}

}  // namespace

void BulletScript::Start() {
    engine::Object::Destroy(gameObject(), kLifetime);
}

void BulletScript::OnCollisionEnter(const engine::Collision& collision) {
    // Two contacts in the step that ends the round: one hit only.
    if (gameObject()->IsPendingDestroy())
        return;
    engine::GameObject* hit = HitObject(collision);
    auto* health = hit ? hit->GetComponent<kits::Health>() : nullptr;
    if (!health)
        return;
    engine::Debug::Log(hit->name());
    health->Damage(kDamage, gameObject());
    engine::Object::Destroy(gameObject());
}

}  // namespace game
