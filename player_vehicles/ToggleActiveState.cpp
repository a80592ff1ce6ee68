/*
 * Hides the target at start and shows it when the player enters; nothing here hides it again when
 * the player leaves.
 */
#include "player_vehicles/ToggleActiveState.h"

#include "platform/physics/Collider.h"

namespace game {

void ToggleActiveState::Start() {
    ToggleActive(false);
}

void ToggleActiveState::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Player"))
        ToggleActive(true);
}

void ToggleActiveState::ToggleActive(bool state) {
    if (targetObject)
        targetObject->SetActive(state);
}

}  // namespace game
