#pragma once

#include "platform/engine/Fwd.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace game {

/// Beside the stamina dialog: while it is shown the minimap ("MiniMap [Circle]") is hidden, and
/// `diloag` is switched off when the dialog shows (and not back on). Main thread only.
class StaminaDialogHider : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> diloag;
    engine::Ref<engine::GameObject> miniMap;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
