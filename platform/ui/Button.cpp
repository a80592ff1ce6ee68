/*
 * Turns a tap into a click; an unusable button is refused before the selection changes.
 */
#include "platform/ui/Button.h"

#include "platform/engine/MainThread.h"
#include "platform/ui/EventSystem.h"

namespace engine {

bool Button::Press() {
    AssertMainThread("Button.Press");
    if (!IsInteractable())
        return false;
    EventSystem::SetSelectedGameObject(gameObject());
    onClick_.Invoke();
    return true;
}

}  // namespace engine
