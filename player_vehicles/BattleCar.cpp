/*
 * Steers how wrecks fly through two values on the shared MGameManager. Enabling and disabling the
 * component swap the force, and disabling also resets the direction. In between, each traffic car
 * that touches the trigger gets a fresh direction written and is then killed through its Health.
 */
#include "player_vehicles/BattleCar.h"

#include "flow/MGameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/kits/Health.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void BattleCar::OnEnable() {
    MGameManager::Instance().destroyedForce = kBattleForce;
}

void BattleCar::OnDisable() {
    MGameManager& gm = MGameManager::Instance();
    gm.destroyedForce = kDefaultForce;
    gm.direction = engine::Vector3::up();
}

void BattleCar::OnTriggerEnter(engine::Collider* other) {
    // Trigger contacts reach a switched-off component too: only a driven battle car kills.
    if (!enabled() || !other)
        return;
    engine::GameObject* hit = other->gameObject();
    if (hit->tag() != "TrafficCar") {
        // The collider may sit on an untagged child part, so the tag is looked up again on the
        // rigidbody that owns it.
        engine::Rigidbody* body = other->attachedRigidbody();
        if (!body || body->gameObject()->tag() != "TrafficCar")
            return;
        hit = body->gameObject();
    }
    // The spread is added along world axes and the result is not normalised: forward (0, 0, 1)
    // gives x from -0.2 to 0.2, y from 0.1 to 0.3 and z from 1 to 1.3.
    engine::Vector3 direction = transform()->forward();
    direction.x += engine::Random::Range(-0.2f, 0.2f);
    direction.y += engine::Random::Range(0.1f, 0.3f);
    direction.z += engine::Random::Range(0.0f, 0.3f);
    // Written before Die, so anything the death sets off at once already reads this direction.
    MGameManager::Instance().direction = direction;
    if (auto* health = hit->GetComponentInParent<kits::Health>())
        health->Die(hit->transform()->position(), engine::Vector3::zero(), gameObject());
}

}  // namespace game
