#pragma once

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace engine {

/// Base of the visible UI elements (images, texts). Shown while enabled on an active object
/// under no disabled canvas; nothing is drawn.
class Graphic : public Behaviour {
public:
    /// Tint, RGBA 0..1 (white by default).
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    /// Whether taps on this graphic are caught (kept for the game's settings).
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
