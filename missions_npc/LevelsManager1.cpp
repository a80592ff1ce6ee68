/*
 * Runs the inherited call schedule on separate menu flags and progress; its own Awake leaves the
 * base class's Instance alone.
 */
#include "missions_npc/LevelsManager1.h"

#include "flow/A_MMainMenu.h"

namespace game {

LevelsManager1::LevelsManager1()
    : LevelsManager(Schedule{"MiniLevels", 55.0f, 30.0f, 40.0f, &A_MMainMenu::IsLevelFromMainmenu_TS,
                             &A_MMainMenu::LevelNumber_TS}) {}

void LevelsManager1::Awake() {
    Instance = this;
}

}  // namespace game
