/*
 * Sets the crosshair from `hideCursor` at each enable; disabling restores nothing.
 */
#include "flow/HideCursor.h"
#include "platform/engine/GameObject.h"

namespace game {

void HideCursor::OnEnable() {
    if (crossHair)
        crossHair->SetActive(!hideCursor);
}

}  // namespace game
