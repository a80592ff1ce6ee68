#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace game {

/// A missile. An enemy's bursts on the ground or on a helicopter (which takes no damage) and leaves
/// its smoke trail behind; the player's hits what has a Health for 100, logging its name. Anything
/// else it meets it flies on through.
class MissileScript : public engine::MonoBehaviour {
public:
    static constexpr float kDamage = 100.0f;

    engine::Prefab explosionPrefab;
    engine::Ref<engine::Transform> particle_following;
    bool isEnemyMissile = false;

    void OnCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
