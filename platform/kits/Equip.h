#pragma once

#include "platform/engine/Runtime.h"

namespace kits {

/// The character controller's equip ability, as far as the menus reach it: which item set (gun)
/// the character equips. The item set chosen lasts for the whole run, across scenes.
class Equip {
public:
    /// Item-set category the game equips from (always 0).
    static inline int m_CategoryIndex = 0;
    /// The item set (gun) to equip: 0 first gun, 1, 2 and 4 the others.
    static inline int m_ItemSetIndex = 0;

private:
    static inline engine::ResetHook resetStatics{[] {
        m_CategoryIndex = 0;
        m_ItemSetIndex = 0;
    }};
};

}  // namespace kits
