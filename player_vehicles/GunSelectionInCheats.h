#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// The cheat menu's gun list: a gun button equips that gun and closes the menu; the video button
/// re-equips the current gun after a rewarded offer. Main thread only.
class GunSelectionInCheats : public engine::MonoBehaviour {
public:
    GunSelectionInCheats();

    engine::Ref<engine::GameObject> CheatPanel;

    void OnEnable() override;

    /// Equips item set `no` and hides the cheat panel.
    void GunIndexSelect(int no);
    /// The rewarded offer (with fallback) whose reward is WatchToUnlock.
    void WatchToUnlock_Reward();
    /// Equips the current item set again.
    void WatchToUnlock();
};

}  // namespace game
