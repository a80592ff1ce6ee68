/*
 * Starts an effect only on an active object, counting starts only from stopped.
 */
#include "platform/engine/ParticleSystem.h"

#include "platform/engine/GameObject.h"

namespace engine {

void ParticleSystem::Play() {
    if (!gameObject() || !gameObject()->activeInHierarchy())
        return;
    if (!playing_)
        ++plays_;
    playing_ = true;
}

}  // namespace engine
