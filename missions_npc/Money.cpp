#include "missions_npc/Money.h"

#include "flow/MGameController.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/physics/Collider.h"

namespace game {

void Money::OnTriggerEnter(engine::Collider* other) {
    // Two of the player's colliders may touch in one step: it pays once.
    if (taken_ || !other || !other->CompareTag("Player"))
        return;
    taken_ = true;
    if (MGameController::Instance)
        MGameController::Instance->AddCoins(engine::Random::Range(10, 101));
    engine::Object::Destroy(gameObject());
}

}  // namespace game
