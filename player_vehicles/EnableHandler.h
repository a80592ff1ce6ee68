#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/ui/UiEvent.h"

namespace game {

/// Raises scene events when its object is shown or hidden.
class EnableHandler : public engine::MonoBehaviour {
public:
    engine::ClickEvent onEnable;
    engine::ClickEvent onDisable;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
