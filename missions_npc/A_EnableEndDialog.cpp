/*
 * Waits a fixed time after being enabled, then activates the end dialog if one is set.
 */
#include "missions_npc/A_EnableEndDialog.h"

#include "platform/engine/GameObject.h"

namespace game {

void A_EnableEndDialog::OnEnable() {
    StartCoroutine(ShowDialog());
}

engine::Routine A_EnableEndDialog::ShowDialog() {
    co_await engine::WaitForSeconds(kDelay);
    if (endDialog)
        endDialog->SetActive(true);
}

}  // namespace game
