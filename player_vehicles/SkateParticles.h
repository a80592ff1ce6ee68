#pragma once

#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// The skating effects on the player camera. Main thread only.
class SkateParticles : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> particleEffects;

    /// Plays every effect that is not playing.
    void StartEffects();
    /// Stops every effect that plays.
    void StopEffects();
};

}  // namespace game
