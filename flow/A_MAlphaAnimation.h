#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

/// Fades the graphic on `rect` to `to` and back, endlessly, from when it is enabled.
class A_MAlphaAnimation : public engine::MonoBehaviour {
public:
    float to = 1.0f;
    float time = 1.0f;
    engine::Ref<engine::RectTransform> rect;

    void OnEnable() override;
};

}  // namespace game
