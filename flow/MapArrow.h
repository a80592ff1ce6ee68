#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace game {

/// The player's arrow in the radar's centre.
class MapArrow : public engine::MonoBehaviour {
public:
    engine::Ref<engine::RectTransform> _arrowRect;

    /// Its own rect transform, taken on first use (an error when it has none: it belongs on an image).
    engine::RectTransform* ArrowRect();
    /// Sets the arrow's rotation on the screen.
    void rotate(const engine::Quaternion& rotation);
};

}  // namespace game
