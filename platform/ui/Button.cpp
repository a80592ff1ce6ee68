#include "platform/ui/Button.h"

#include "platform/engine/MainThread.h"

namespace engine {

bool Button::Press() {
    AssertMainThread("Button.Press");
    if (!IsInteractable())
        return false;
    onClick_.Invoke();
    return true;
}

}  // namespace engine
