/*
 * Shows the death panel after a real-time delay. ActiveDeadDialog sets IsDeadAlready and makes the
 * panel's canvas group opaque beforehand, then a coroutine waits, activates the panel and clears
 * the flag.
 */
#include "flow/DeadDialogAlternate.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/ui/CanvasGroup.h"

namespace game {

void DeadDialogAlternate::ActiveDeadDialog() {
    IsDeadAlready = true;
    if (deadDialog) {
        if (auto* group = deadDialog->GetComponent<engine::CanvasGroup>())
            group->SetAlpha(1.0f);
    }
    engine::Debug::LogError("Player died: the death panel opens in 2.5 s");
    StartCoroutine(ActivateDialouge());
}

engine::Routine DeadDialogAlternate::ActivateDialouge() {
    co_await engine::WaitForSecondsRealtime(2.5f);
    if (deadDialog)
        deadDialog->SetActive(true);
    // Cleared even when deadDialog is unset, so the flag doesn't stay true.
    IsDeadAlready = false;
}

}  // namespace game
