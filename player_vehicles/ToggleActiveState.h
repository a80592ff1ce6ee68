#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Shows an object once the player arrives: the target is hidden at start and shown when a collider
/// tagged "Player" enters this object's trigger. Main thread only.
class ToggleActiveState : public engine::MonoBehaviour {
public:
    /// The object to switch; none set means nothing is switched.
    engine::Ref<engine::GameObject> targetObject;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    /// Shows (true) or hides (false) the target, when one is set.
    void ToggleActive(bool state);
};

}  // namespace game
