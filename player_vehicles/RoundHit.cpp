/*
 * Applies a round's damage to the Health of the struck object and uses the round up.
 */
#include "player_vehicles/RoundHit.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/kits/Health.h"
#include "platform/physics/Collision.h"

namespace game {

bool RoundHit::DamageHealth(engine::GameObject& round, const engine::Collision& collision, float damage) {
    engine::GameObject* hit = collision.hitObject();
    auto* health = hit ? hit->GetComponent<kits::Health>() : nullptr;
    if (!health)
        return false;
    engine::Debug::Log(hit->name());
    // The round is an argument of this call, so its destruction has to come after it.
    health->Damage(damage, &round);
    engine::Object::Destroy(&round);
    return true;
}

}  // namespace game
