/*
 * Holds the parts of UiEvent::Invoke that do not depend on its argument types, which keeps the
 * logging and thread-check headers out of the template's header.
 */
#include "platform/ui/UiEvent.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/MonoBehaviour.h"

namespace engine::ui_event_detail {

void CheckMainThread() {
    AssertMainThread("UiEvent.Invoke");
}

void CallByName(MonoBehaviour* target, const std::string& operation) {
    // `target` must not be null; Invoke skips missing targets before calling. A failed call is
    // only logged, so the remaining listeners still run.
    if (!target->CallMethod(operation))
        Debug::LogError("UI binding: " + target->gameObject()->name() + " has no operation " + operation);
}

}  // namespace engine::ui_event_detail
