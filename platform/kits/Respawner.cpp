/*
 * Returns a character to its spawn pose in a fixed order: abilities and locomotion stop first,
 * then the transform moves, then health resets. Locomotion and health are optional; without
 * either, that step is skipped.
 */
#include "platform/kits/Respawner.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Ability.h"
#include "platform/kits/Health.h"
#include "platform/kits/UltimateCharacterLocomotion.h"

namespace kits {

Respawner::Respawner() {
    // Makes Respawn callable by its name as well as directly.
    RegisterMethod("Respawn", &Respawner::Respawn);
}

void Respawner::Start() {
    startPosition_ = transform()->position();
    startRotation_ = transform()->rotation();
    started_ = true;
}

void Respawner::Respawn() {
    if (auto* loco = GetComponent<UltimateCharacterLocomotion>()) {
        for (Ability* ability : GetComponents<Ability>())
            loco->TryStopAbility(ability, true);
        loco->Stop();
    }
    if (spawnPoint) {
        transform()->SetPositionAndRotation(spawnPoint->position(), spawnPoint->rotation());
    } else if (started_) {
        // Without a spawn point, a call before Start leaves the character where it is, as no pose
        // has been recorded yet.
        transform()->SetPositionAndRotation(startPosition_, startRotation_);
    }
    if (auto* health = GetComponent<Health>())
        health->ResetMe();
    ++respawnCount_;
}

}  // namespace kits
