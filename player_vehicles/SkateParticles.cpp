/*
 * Starts or stops a list of particle effects as a group, skipping empty entries and effects
 * already in the wanted state.
 */
#include "player_vehicles/SkateParticles.h"

#include "platform/engine/ParticleSystem.h"

namespace game {

void SkateParticles::StartEffects() {
    for (auto& effect : particleEffects) {
        if (effect && !effect->isPlaying())
            effect->Play();
    }
}

void SkateParticles::StopEffects() {
    for (auto& effect : particleEffects) {
        if (effect && effect->isPlaying())
            effect->Stop();
    }
}

}  // namespace game
