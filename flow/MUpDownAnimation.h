#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Bobs its object's local height to `yValue` and back while enabled.
class MUpDownAnimation : public engine::MonoBehaviour {
public:
    float yValue = 1.0f;
    float tTime = 0.3f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
