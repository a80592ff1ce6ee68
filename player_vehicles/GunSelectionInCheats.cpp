/*
 * Changes guns through static state in `Equip`: an index and a call that applies it. A gun button
 * writes the index and applies it at once, while the rewarded path applies whatever index is
 * current when the reward arrives.
 */
#include "player_vehicles/GunSelectionInCheats.h"

#include <string>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "player_vehicles/Equip.h"
#include "services/GpRewardHandler.h"

namespace game {

GunSelectionInCheats::GunSelectionInCheats() {
    RegisterMethod("WatchToUnlock_Reward", &GunSelectionInCheats::WatchToUnlock_Reward);
    RegisterMethod("WatchToUnlock", &GunSelectionInCheats::WatchToUnlock);
}

void GunSelectionInCheats::OnEnable() {
    engine::Debug::Log("Default Gun: " + std::to_string(Equip::m_ItemSetIndex));
}

void GunSelectionInCheats::GunIndexSelect(int no) {
    // The index must be stored first, because the next call takes no argument. It is not checked
    // here, so the button has to pass a valid one.
    Equip::m_ItemSetIndex = no;
    Equip::ChangeGunStatic();
    if (CheatPanel)
        CheatPanel->SetActive(false);
}

void GunSelectionInCheats::WatchToUnlock_Reward() {
    engine::Ref<GunSelectionInCheats> self = this;
    GpRewardHandler::ShowRewardedWithFallback([self] {
        // The gun is the run's, not the menu's: it is equipped even if the menu went meanwhile.
        if (self) {
            self->WatchToUnlock();
        } else {
            Equip::ChangeGunStatic();
        }
    });
}

void GunSelectionInCheats::WatchToUnlock() {
    Equip::ChangeGunStatic();
}

}  // namespace game
