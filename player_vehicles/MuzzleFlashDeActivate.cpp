/*
 * Enabling the flash schedules DeActivate, which hides the object first and then, for a rocket's,
 * moves it back under the hub's pool if there is one.
 */
#include "player_vehicles/MuzzleFlashDeActivate.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace game {

MuzzleFlashDeActivate::MuzzleFlashDeActivate() {
    // Invoke finds the method by this string, so the two must match.
    RegisterMethod("DeActivate", &MuzzleFlashDeActivate::DeActivate);
}

void MuzzleFlashDeActivate::OnEnable() {
    Invoke("DeActivate", kLifetime);
}

void MuzzleFlashDeActivate::DeActivate() {
    gameObject()->SetActive(false);
    if (weaponType != Type::Rocket)
        return;
    if (MGameController* gc = MGameController::Instance.Get(); gc && gc->muzzlePrefabObjectPool)
        transform()->SetParent(gc->muzzlePrefabObjectPool);
}

}  // namespace game
