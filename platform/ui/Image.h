#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {

/// A picture on screen, named by its sprite, with a fill amount for bars and gauges.
class Image : public Graphic {
public:
    /// Name of the sprite shown (empty = none).
    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    /// Filled part of the image, 0..1 (values outside are clamped; NaN is ignored).
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    float fillAmount_ = 1.0f;
};

}  // namespace engine
