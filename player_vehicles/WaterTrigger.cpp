/*
 * Turns the player's entry into and exit from a trigger volume into an immediate change of
 * isInWater and a delayed follow-up. The follow-ups run through Invoke, which finds them by the
 * names registered in the constructor.
 */
#include "player_vehicles/WaterTrigger.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/kits/UnderwaterEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "player_vehicles/SwimParticlesEnabler.h"

namespace game {

WaterTrigger::WaterTrigger() {
    // These strings must match the ones given to Invoke in OnTriggerEnter and OnTriggerExit.
    RegisterMethod("WaterEnable", &WaterTrigger::WaterEnable);
    RegisterMethod("d", &WaterTrigger::d);
}

void WaterTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player"))
        return;
    // This isSkate belongs to the game controller; it is not this class's static of the same name.
    if (MGameController::Instance && MGameController::Instance->isSkate)
        MGameController::Instance->OnRewardSkate();
    isInWater = true;
    Invoke("WaterEnable", 0.6f);
}

void WaterTrigger::OnTriggerExit(engine::Collider* other) {
    if (!other || !other->CompareTag("Player"))
        return;
    isInWater = false;
    Invoke("d", 2.0f);
    if (isSkate && SwimParticlesEnabler::Instance)
        SwimParticlesEnabler::Instance->OffSwimParticles();
}

// The effect and the particles are independent: if one is missing, the other is still switched on.
void WaterTrigger::WaterEnable() {
    // A scene may have water without the underwater effect.
    if (kits::UnderwaterEffect* effect = kits::UnderwaterEffect::Instance.Get();
        effect && effect->waterCollider)
        effect->waterCollider->SetEnabled(true);
    if (SwimParticlesEnabler::Instance)
        SwimParticlesEnabler::Instance->OnSwimParticles();
}

void WaterTrigger::d() {
    if (auto* box = GetComponent<engine::BoxCollider>())
        box->SetEnabled(true);
}

}  // namespace game
