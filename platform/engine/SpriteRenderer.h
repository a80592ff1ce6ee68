#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Renderer.h"

namespace engine {

/// Draws one sprite, tinted by a colour (headless: the sprite's name and the tint are kept).
/// Main thread only.
class SpriteRenderer : public Renderer {
public:
    /// The sprite's name; empty draws nothing.
    std::string sprite;

    [[nodiscard]] const Color& color() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

private:
    Color color_ = Color::white();
};

}  // namespace engine
