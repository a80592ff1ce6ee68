/*
 * Times a hit effect out through a delayed call by name, so the name registered in the constructor
 * must match the one OnEnable passes to Invoke.
 */
#include "player_vehicles/HitVFXDeActivate.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

HitVFXDeActivate::HitVFXDeActivate() {
    RegisterMethod("DeActivate", &HitVFXDeActivate::DeActivate);
}

void HitVFXDeActivate::OnEnable() {
    Invoke("DeActivate", kLifetime);
}

void HitVFXDeActivate::DeActivate() {
    gameObject()->SetActive(false);
    if (weaponType != Type::Rocket)
        return;
    // Without a hub or pool the effect is hidden but keeps its parent.
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->hitPrefabObjectPool)
        transform()->SetParent(gc->hitPrefabObjectPool);
}

}  // namespace game
