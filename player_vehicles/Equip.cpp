/*
 * Starts the player's equip ability for the chosen item set. The delayed call goes by name, so the
 * constructor must register ChangeGun; the static function does the work and needs no instance.
 */
#include "player_vehicles/Equip.h"

#include "flow/MGameController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/kits/EquipUnequip.h"

namespace game {

Equip::Equip() {
    RegisterMethod("ChangeGun", &Equip::ChangeGun);
}

void Equip::Start() {
    Invoke("ChangeGun", 0.3f);
}

void Equip::ChangeGun() {
    ChangeGunStatic();
}

void Equip::ChangeGunStatic() {
    MGameController* gc = MGameController::Instance.Get();
    if (!gc || !gc->player)
        return;
    for (kits::EquipUnequip* ability : gc->player->gameObject()->GetComponents<kits::EquipUnequip>()) {
        // Only the first ability of the matching category is started.
        if (ability->m_ItemSetCategoryIndex == m_CategoryIndex) {
            ability->StartEquipUnequip(m_ItemSetIndex, true, false);
            return;
        }
    }
}

}  // namespace game
