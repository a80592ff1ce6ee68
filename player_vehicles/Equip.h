#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Runtime.h"

namespace game {

/// Puts the chosen gun in the player's hands: 0.3 s after the player starts, and whenever a gun
/// screen asks. The item set chosen lasts for the whole run, across scenes. Main thread only.
class Equip : public engine::MonoBehaviour {
public:
    Equip();

    /// Item-set category the game equips from (always 0).
    static inline int m_CategoryIndex = 0;
    /// The item set (gun) to equip: 0 first gun, 1, 2 and 4 the others.
    static inline int m_ItemSetIndex = 0;

    void Start() override;

    /// Equips item set m_ItemSetIndex on the player.
    void ChangeGun();
    static void ChangeGunStatic();

private:
    static inline engine::ResetHook resetStatics{[] {
        m_CategoryIndex = 0;
        m_ItemSetIndex = 0;
    }};
};

}  // namespace game
