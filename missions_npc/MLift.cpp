/*
 * Asks the game controller for a screen indicator on its transform at each enable.
 */
#include "missions_npc/MLift.h"

#include "flow/MGameController.h"

namespace game {

void MLift::OnEnable() {
    if (MGameController::Instance)
        MGameController::Instance->InitScreenIndicator(transform());
}

}  // namespace game
