#pragma once

#include "platform/engine/MonoBehaviour.h"

namespace game {

/// Hidden switch for the layer's verbose logs: an invisible button over the bottom-right fifth of
/// the width and quarter of the height; the fifth press turns logs on. The switch removes itself
/// 10 s (game time) after it starts.
class MonetizationDebugger : public engine::MonoBehaviour {
public:
    /// A rectangle in GUI coordinates: pixels, origin top-left, y growing downwards.
    struct Rect {
        float x = 0, y = 0, width = 0, height = 0;
        [[nodiscard]] bool Contains(float px, float py) const {
            return px >= x && px <= x + width && py >= y && py <= y + height;
        }
    };

    /// Computes `bottomRight` from the current screen size.
    MonetizationDebugger();

    void Start() override;
    /// A tap at (x, y) in GUI coordinates; counts when it hits the invisible button. True when it hit.
    bool Press(float x, float y);

    int logsCount = 0;
    float width = 0.2f;
    float height = 0.25f;
    Rect bottomRight;

    static constexpr int kPressesToEnable = 5;
    static constexpr float kLifetimeSeconds = 10.0f;
};

}  // namespace game
