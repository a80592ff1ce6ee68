#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// An effect that vanishes when the player touches its trigger. Main thread only.
class ParticleCollider : public engine::MonoBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
};

}  // namespace game
