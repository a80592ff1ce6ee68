#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Runtime.h"

namespace engine {

/// The scene's render settings the game changes: distance fog. Headless: nothing is drawn, the
/// values are kept for whoever reads them. Global to the game, as a scene's
/// look is; reset between tests.
/// Main thread only.
class RenderSettings {
public:
    /// Fog on or off.
    static inline bool fog = false;
    /// Colour of the fog (RGBA, 0..1).
    static inline Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    /// Distance in metres at which linear fog is full.
    static inline float fogEndDistance = 300.0f;

private:
    static inline ResetHook resetStatics{[] {
        fog = false;
        fogColor = Color{0.5f, 0.5f, 0.5f, 1.0f};
        fogEndDistance = 300.0f;
    }};
};

}  // namespace engine
