#include "flow/HideCursor.h"

namespace game {

void HideCursor::OnEnable() {
    if (crossHair)
        crossHair->SetActive(!hideCursor);
}

}  // namespace game
