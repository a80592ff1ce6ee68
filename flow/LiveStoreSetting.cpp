/*
 * Hides two menu roots on enable and shows both on disable, whatever state they were in before.
 */
#include "flow/LiveStoreSetting.h"
#include "platform/engine/GameObject.h"

namespace game {

void LiveStoreSetting::OnEnable() {
    engine::SetActiveIfAny(Cameras, false);
    engine::SetActiveIfAny(Canvases, false);
}

void LiveStoreSetting::OnDisable() {
    engine::SetActiveIfAny(Cameras, true);
    engine::SetActiveIfAny(Canvases, true);
}

}  // namespace game
