#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

namespace engine {

/// A text label (serves for both the engine's text and the rich-text package's).
class Text : public Graphic {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    /// Font size in points (kept for the game's settings).
    [[nodiscard]] float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

    /// `text` cut into the characters a label shows one by one (whole UTF-8 sequences, never
    /// a piece of one), in order.
    [[nodiscard]] static std::vector<std::string> Characters(const std::string& text);

private:
    std::string text_;
    float fontSize_ = 14.0f;
};

}  // namespace engine
