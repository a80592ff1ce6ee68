#pragma once

#include "platform/engine/Engine.h"

namespace kits {

/// The camera-culling package's per-camera component: a default cull distance for layers
/// without their own, scaled by a distance multiplier. Sits on a camera's object; it only holds
/// the values the game tunes (nothing is drawn headless).
class PerLayerCameraCulling : public engine::MonoBehaviour {
public:
    /// Metres beyond which objects of layers without their own distance are culled.
    float defaultCullDistance = 150.0f;
    /// Scales every cull distance of this camera (1 = as set).
    float distanceMultiplier = 1.0f;
};

}  // namespace kits
