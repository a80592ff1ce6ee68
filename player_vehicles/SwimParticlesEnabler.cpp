/*
 * Switches the swim effect's object on and off by named calls, and reads the swimming state back
 * from that object, so there is no separate flag to keep in step.
 */
#include "player_vehicles/SwimParticlesEnabler.h"

#include "platform/engine/GameObject.h"

namespace game {

SwimParticlesEnabler::SwimParticlesEnabler() {
    RegisterMethod("OnSwimParticles", &SwimParticlesEnabler::OnSwimParticles);
    RegisterMethod("OffSwimParticles", &SwimParticlesEnabler::OffSwimParticles);
}

void SwimParticlesEnabler::OnSwimParticles() {
    if (swimParticles && !swimParticles->activeSelf())
        swimParticles->SetActive(true);
}

void SwimParticlesEnabler::OffSwimParticles() {
    if (swimParticles && swimParticles->activeSelf())
        swimParticles->SetActive(false);
}

bool SwimParticlesEnabler::swimming() const {
    // Without an effect object the answer is false.
    return swimParticles && swimParticles->activeSelf();
}

}  // namespace game
