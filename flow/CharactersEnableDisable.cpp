/*
 * Makes Players active when this component is enabled and inactive when it is disabled, skipping
 * an unset reference.
 */
#include "flow/CharactersEnableDisable.h"
#include "platform/engine/GameObject.h"

namespace game {

void CharactersEnableDisable::OnEnable() {
    if (Players)
        Players->SetActive(true);
}

void CharactersEnableDisable::OnDisable() {
    if (Players)
        Players->SetActive(false);
}

}  // namespace game
