#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Pulses the action button while enabled and shows `ActionButton`; when disabled the pulse
/// stops and `ActionButton` hides unless a car or the drone is being controlled. Main thread only.
class A_ActionHighlighter : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> actionButton;
    engine::Ref<engine::GameObject> ActionButton;
    engine::Ref<engine::GameObject> carController;
    engine::Ref<engine::GameObject> droneController;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
