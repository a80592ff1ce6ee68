/*
 * Installs two static callbacks on a motorcycle controller, so that enabling or disabling it also
 * switches the BikeHandleIK on the player's object. Both find that component afresh at call time
 * and skip it when the game controller, the player or the component is absent.
 */
#include "player_vehicles/WLNMotorcycleEdits.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector3.h"
#include "player_vehicles/BikeHandleIK.h"

namespace game {

namespace {

BikeHandleIK* PlayerHands() {
    MGameController* gc = MGameController::Instance.Get();
    return gc && gc->player ? gc->player->gameObject()->GetComponent<BikeHandleIK>() : nullptr;
}

}  // namespace

void WLNMotorcycleEdits::Install(kits::WLNRealisticMotorcycleController& controller) {
    controller.onEnabled = &WLNMotorcycleEdits::OnEnabled;
    controller.onDisabled = &WLNMotorcycleEdits::OnDisabled;
}

void WLNMotorcycleEdits::OnEnabled(kits::WLNRealisticMotorcycleController& controller) {
    if (BikeHandleIK* hands = PlayerHands()) {
        hands->SetEnabled(true);
        // Passed on every enable, so the hands take this controller's handles even if another
        // bike's were set before.
        hands->UpdateBikeHanks(controller.leftHandle, controller.rightHandle);
    }
}

void WLNMotorcycleEdits::OnDisabled(kits::WLNRealisticMotorcycleController& controller) {
    controller.speed = 0.0f;
    // The body is stopped first and made kinematic last; a controller without a body still reaches
    // the hands below.
    if (engine::Rigidbody* body = controller.rigid()) {
        body->SetVelocity(engine::Vector3::zero());
        body->Sleep();
        body->SetIsKinematic(true);
    }
    if (BikeHandleIK* hands = PlayerHands())
        hands->SetEnabled(false);
}

}  // namespace game
