/*
 * Mirrors CharactersEnableDisable: enabling this component deactivates Players, and disabling it
 * makes them active again.
 */
#include "flow/CharactersEnableDisableReverse.h"
#include "platform/engine/GameObject.h"

namespace game {

void CharactersEnableDisableReverse::OnEnable() {
    if (Players)
        Players->SetActive(false);
}

void CharactersEnableDisableReverse::OnDisable() {
    if (Players)
        Players->SetActive(true);
}

}  // namespace game
