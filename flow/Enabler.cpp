/*
 * Ties the global audio pause to this object's enabled state, without counting.
 */
#include "flow/Enabler.h"

#include "platform/audio/AudioListener.h"

namespace game {

void Enabler::OnEnable() {
    engine::AudioListener::SetPause(true);
}

void Enabler::OnDisable() {
    engine::AudioListener::SetPause(false);
}

}  // namespace game
