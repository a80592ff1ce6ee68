/*
 * Combines the control's own switch, active state and canvas groups afresh on each call.
 */
#include "platform/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable_ && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

}  // namespace engine
