/*
 * Ties a target car to the mission that spawned interest in it. While the component is enabled,
 * two mission-failed events and the restart event all lead to DestroyMe, which frees a seated
 * player and then destroys the whole car. UpdateStolenCar is the other path: it drops the map
 * marker and passes progress on to the dealer.
 */
#include "missions_npc/StolenCar.h"

#include "flow/DeadDialog.h"
#include "flow/MGameController.h"
#include "flow/MOutOfTimeDialog.h"
#include "flow/MPauseDialog.h"
#include "flow/MapMarker.h"
#include "missions_npc/CarStollenDealer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/kits/Ability.h"
#include "platform/kits/UltimateCharacterLocomotion.h"

namespace game {

StolenCar::StolenCar() {
    RegisterMethod("UpdateStolenCar", &StolenCar::UpdateStolenCar);
    RegisterMethod("DestroyMe", &StolenCar::DestroyMe);
}

void StolenCar::OnEnable() {
    auto destroy = [this] { DestroyMe(); };
    MOutOfTimeDialog::OnMissionFailed.Subscribe(this, destroy);
    DeadDialog::OnMissionFailed.Subscribe(this, destroy);
    MPauseDialog::OnMissionRestart.Subscribe(this, destroy);
}

void StolenCar::OnDisable() {
    // Subscriptions are keyed by this object, and their callback holds a bare pointer to it, so
    // each one made in OnEnable must be dropped here.
    MOutOfTimeDialog::OnMissionFailed.Unsubscribe(this);
    DeadDialog::OnMissionFailed.Unsubscribe(this);
    MPauseDialog::OnMissionRestart.Unsubscribe(this);
}

void StolenCar::UpdateStolenCar() {
    // Only the marker component is destroyed; the car itself stays in the world.
    if (auto* marker = GetComponent<MapMarker>())
        engine::Object::Destroy(marker);
    if (CarStollenDealer::Instance)
        CarStollenDealer::Instance->UpdateMissionProgress();
}

void StolenCar::DestroyMe() {
    // The player rides in the car he drives: out of it first, or he would go with it.
    MGameController* gc = MGameController::Instance.Get();
    if (gc && gc->player && gc->player->IsChildOf(transform())) {
        engine::GameObject* player = gc->player->gameObject();
        if (auto* loco = player->GetComponent<kits::UltimateCharacterLocomotion>()) {
            // Active abilities are stopped while the car still exists, before the Destroy below.
            for (kits::Ability* ability : player->GetComponents<kits::Ability>()) {
                if (ability->IsActive())
                    loco->TryStopAbility(ability, true);
            }
        }
    }
    engine::Object::Destroy(gameObject());
}

}  // namespace game
