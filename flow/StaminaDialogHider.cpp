/*
 * Ties the minimap's visibility to the enabled state of this component.
 */
#include "flow/StaminaDialogHider.h"
#include "platform/engine/GameObject.h"

namespace game {

void StaminaDialogHider::Awake() {
    // OnEnable and OnDisable reuse this one lookup; if it finds nothing, both skip the minimap.
    miniMap = engine::GameObject::Find("MiniMap [Circle]");
}

void StaminaDialogHider::OnEnable() {
    if (diloag && diloag->activeSelf())
        diloag->SetActive(false);
    if (miniMap && miniMap->activeSelf())
        miniMap->SetActive(false);
}

void StaminaDialogHider::OnDisable() {
    if (miniMap && !miniMap->activeSelf())
        miniMap->SetActive(true);
}

}  // namespace game
