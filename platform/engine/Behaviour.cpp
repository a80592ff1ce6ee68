/*
 * Switches a component on or off and tells the engine's object state about a change only while its
 * game object is active.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MainThread.h"

namespace engine {

void Behaviour::SetEnabled(bool value) {
    AssertMainThread("Behaviour.enabled");
    if (enabled_ == value)
        return;
    // Stored before the checks below, so a change made on an inactive object is still kept.
    enabled_ = value;
    GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy() || IsPendingDestroy())
        return;
    auto& st = EngineState::Get().objects;
    if (value) {
        st.EnableComponent(this);
    } else {
        st.DisableComponent(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

}  // namespace engine
