#pragma once

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/QualitySettings.h"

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

    /// Where this camera stops drawing layers without their own distance: the default distance
    /// times the multiplier, scaled by the quality preset's lodBias.
    [[nodiscard]] float EffectiveCullDistance() const {
        return defaultCullDistance * distanceMultiplier * engine::QualitySettings::lodBias();
    }
};

}  // namespace kits
