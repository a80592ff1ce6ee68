#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Pulses its object's scale to `scaleUp` and back while enabled; back to 1 when disabled.
class ScaleAnimation : public engine::MonoBehaviour {
public:
    float scaleUp = 1.3f;
    float animTime = 0.3f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
