/*
 * Keeps one selection for the whole program, held through a Ref so that a destroyed object reads
 * as nullptr instead of leaving a dangling pointer.
 */
#include "platform/ui/EventSystem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Runtime.h"

namespace engine {

namespace {
Ref<GameObject> selected;
ResetHook resetSelection{[] { selected.Reset(); }};
}  // namespace

GameObject* EventSystem::currentSelectedGameObject() {
    return selected.Get();
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    AssertMainThread("EventSystem.SetSelectedGameObject");
    selected = go;
}

}  // namespace engine
