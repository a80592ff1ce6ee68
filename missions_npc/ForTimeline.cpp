/*
 * Enabling this component hides the player's camera and canvas, and disabling it shows them; unset
 * references are skipped.
 */
#include "missions_npc/ForTimeline.h"

#include "platform/engine/GameObject.h"

namespace game {

void ForTimeline::Show(bool shown) {
    if (PlayerCam)
        PlayerCam->SetActive(shown);
    if (PlayerCan)
        PlayerCan->SetActive(shown);
}

void ForTimeline::OnEnable() {
    Show(false);
}

void ForTimeline::OnDisable() {
    Show(true);
}

}  // namespace game
