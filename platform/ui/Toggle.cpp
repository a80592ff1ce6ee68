/*
 * Changes a toggle's state and tells its listeners, with a tap taking the same path as a set from
 * code.
 */
#include "platform/ui/Toggle.h"

#include "platform/engine/MainThread.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    AssertMainThread("Toggle.isOn");
    if (value == isOn_)
        return;
    // Stored before Invoke, so a listener that reads isOn() sees the new state.
    isOn_ = value;
    onValueChanged_.Invoke(isOn_);
}

bool Toggle::Click() {
    if (!IsInteractable())
        return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace engine
