/*
 * Switches the menu's canvas meshes off on enable and on again on disable, if a menu instance
 * exists.
 */
#include "flow/ToggleMeshInCanvas.h"

#include "flow/A_MMainMenu.h"

namespace game {

void ToggleMeshInCanvas::OnEnable() {
    if (A_MMainMenu::Instance)
        A_MMainMenu::Instance->ToggleState_MeshesInCanvas(false);
}

void ToggleMeshInCanvas::OnDisable() {
    if (A_MMainMenu::Instance)
        A_MMainMenu::Instance->ToggleState_MeshesInCanvas(true);
}

}  // namespace game
