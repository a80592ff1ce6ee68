/*
 * Swaps the player for a ridden horse and back. TryRidePegasus starts the offer, its payout runs
 * RidePegasus_Success, and DismountPegasus reverses the swap, with the on-foot controls following
 * after a delay. Meanwhile the trigger callbacks handle the mount button and track water, and
 * overWater_, isFlying and isRidingPegasus together decide when the dismount button comes back.
 */
#include "player_vehicles/Pegasus.h"

#include "flow/MGameController.h"
#include "platform/physics/Collider.h"
#include "player_vehicles/RideParts.h"
#include "services/GpRewardHandler.h"

namespace game {

Pegasus::Pegasus() {
    RegisterMethod("TryRidePegasus", &Pegasus::TryRidePegasus);
    RegisterMethod("RidePegasus_Success", &Pegasus::RidePegasus_Success);
    RegisterMethod("DismountPegasus", &Pegasus::DismountPegasus);
    RegisterMethod("ShowPlayerControls", &Pegasus::ShowPlayerControls);
}

void Pegasus::Start() {
    engine::SetActiveIfAny(PegasusControls, false);
    engine::SetActiveIfAny(MountBtn, false);
    engine::SetActiveIfAny(PegasusPlayer, false);
    isRidingPegasus = false;
}

void Pegasus::OnTriggerEnter(engine::Collider* other) {
    if (!other)
        return;
    if (other->CompareTag("Player")) {
        RideParts::Entrance(other, MountBtn, true);
        return;
    }
    // Entering water is treated like staying in it, so the button goes at first contact.
    OnTriggerStay(other);
}

void Pegasus::OnTriggerStay(engine::Collider* other) {
    if (!other || !other->CompareTag("Water"))
        return;
    overWater_ = true;
    // Repeated on every stay, because mounting shows the button even when the horse already stands
    // in water.
    engine::SetActiveIfAny(DismountBtn, false);
}

void Pegasus::OnTriggerExit(engine::Collider* other) {
    if (!other)
        return;
    if (other->CompareTag("Player")) {
        RideParts::Entrance(other, MountBtn, false);
        return;
    }
    if (!other->CompareTag("Water"))
        return;
    overWater_ = false;
    // Leaving the water in the air does not bring the button back; SetIsFlying does that on
    // landing.
    if (!isFlying && isRidingPegasus)
        engine::SetActiveIfAny(DismountBtn, true);
}

void Pegasus::TryRidePegasus() {
    // The offer may pay after the horse is gone; the Ref is then null and no ride starts.
    engine::Ref<Pegasus> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        if (self)
            self->RidePegasus_Success();
    });
}

void Pegasus::RidePegasus_Success() {
    MGameController* gc = MGameController::Instance.Get();
    RideParts::Log("Pegasus_Ride_Started_RV");
    engine::SetActiveIfAny(PegasusPlayer, true);
    engine::SetActiveIfAny(PegasusCamera, true);
    RideParts::ShowPlayerCamera(false);
    if (gc && gc->player)
        gc->player->gameObject()->SetActive(false);
    engine::SetActiveIfAny(MountBtn, false);
    engine::SetActiveIfAny(DismountBtn, true);
    engine::SetActiveIfAny(PegasusControls, true);
    // A dismount shortly before may have left this call pending, and it would bring the on-foot
    // controls back in the middle of the ride.
    CancelInvoke("ShowPlayerControls");
    engine::SetActiveIfAny(PlayerControls, false);
    isRidingPegasus = true;
}

void Pegasus::DismountPegasus() {
    MGameController* gc = MGameController::Instance.Get();
    RideParts::Log("Pegasus_Ride_Ended");
    engine::SetActiveIfAny(PegasusPlayer, false);
    engine::SetActiveIfAny(PegasusCamera, false);
    if (gc && gc->player) {
        engine::Transform* player = gc->player;
        // Moved while still hidden, so the player appears at the get-out point. Without one he
        // comes back where his transform was left.
        if (GetOutPoint)
            player->SetPosition(GetOutPoint->position());
        RideParts::ShowPlayerCamera(true);
        player->gameObject()->SetActive(true);
    } else {
        // The horse's camera is already off, so the player's must return even when there is no
        // player to show.
        RideParts::ShowPlayerCamera(true);
    }
    engine::SetActiveIfAny(DismountBtn, false);
    engine::SetActiveIfAny(PegasusControls, false);
    Invoke("ShowPlayerControls", RideParts::kControlsDelay);
    isRidingPegasus = false;
}

void Pegasus::SetIsFlying(bool flying) {
    isFlying = flying;
    // Come down on dry land after leaving the water in the air, the rider may get down again.
    if (!flying && isRidingPegasus && !overWater_)
        engine::SetActiveIfAny(DismountBtn, true);
}

void Pegasus::ShowPlayerControls() {
    engine::SetActiveIfAny(PlayerControls, true);
}

}  // namespace game
