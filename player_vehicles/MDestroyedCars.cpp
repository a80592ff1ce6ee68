/*
 * Gives a wreck its sound, its shove and its time limit, all from OnEnable. A wreck without a
 * rigidbody skips the shove but is still heard and removed.
 */
#include "player_vehicles/MDestroyedCars.h"
#include "platform/engine/GameObject.h"

#include "flow/AudioManager.h"
#include "flow/MGameManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void MDestroyedCars::OnEnable() {
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->PlayCarExplosionClip();
    MGameManager& gm = MGameManager::Instance();
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        // Pushing away from the centre makes the wreck spin as well as fly; height is left
        // unchanged.
        engine::Vector3 at = transform()->position();
        at.x += static_cast<float>(engine::Random::Range(-20, 20));
        at.z += static_cast<float>(engine::Random::Range(-20, 20));
        body->AddForceAtPosition(gm.direction * gm.destroyedForce, at);
    }
    engine::Object::Destroy(gameObject(), kLifetime);
}

}  // namespace game
