/*
 * Offers a skateboard while the player's collider is inside the trigger, by refreshing the button,
 * the hint and the controller's current board on each stay call and withdrawing them on exit.
 */
#include "player_vehicles/SkateTrigger.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

namespace game {

void SkateTrigger::OnTriggerStay(engine::Collider* other) {
    if (!other || !other->CompareTag("Player"))
        return;
    if (SkateButton && !SkateButton->activeSelf())
        SkateButton->SetActive(true);
    MGameController* gc = MGameController::Instance.Get();
    if (!gc)
        return;
    gc->currentSkateObj = gameObject();
    if (gc->skateMessage && !gc->skateMessage->activeSelf())
        gc->skateMessage->SetActive(true);
}

void SkateTrigger::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("Player"))
        return;
    if (SkateButton)
        SkateButton->SetActive(false);
    MGameController* gc = MGameController::Instance.Get();
    if (!gc)
        return;
    // Cleared only if it is still this board, since another board's trigger may have put itself
    // there meanwhile.
    if (gc->currentSkateObj.Get() == gameObject())
        gc->currentSkateObj.Reset();
    if (gc->skateMessage)
        gc->skateMessage->SetActive(false);
}

}  // namespace game
