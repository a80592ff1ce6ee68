#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

/// Parent of every marker icon on the radar (a child of the inner map).
class MarkerGroup : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> _rectTransform;

    /// Its own rect transform, taken on first use.
    engine::RectTransform* MarkerGroupRect() {
        if (!_rectTransform)
            _rectTransform = engine::RectTransform::Of(gameObject());
        return _rectTransform;
    }
};

}  // namespace game
